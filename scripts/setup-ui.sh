#!/usr/bin/env bash
# Installs what the interface's build and tests need: Debian's Emscripten, the WOFF2 converter,
# Chromium for the browser checks, Node.js with npm if missing, and the npm packages of ui/
# (`npm ci`, only when ui/package-lock.json changed since the last install).
# Idempotent and quiet: when everything is present it prints nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/lib/apt.sh

packages=(emscripten woff2 chromium)
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
install_missing "${packages[@]}"

# Vite needs Node 20.19 or later.
if ! node -e 'const [a, b] = process.versions.node.split(".").map(Number);
              process.exit(a > 20 || (a === 20 && b >= 19) ? 0 : 1)'; then
  echo "warning: Node $(node --version) is older than 20.19; the interface build may fail" >&2
fi

lock_hash=$(sha256sum ui/package-lock.json | cut -d' ' -f1)
stamp=ui/node_modules/.quillon-lock-hash
if [[ ! -f "$stamp" || "$(cat "$stamp")" != "$lock_hash" ]]; then
  echo "Installing the interface's npm packages"
  (cd ui && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  echo "$lock_hash" >"$stamp"
fi
