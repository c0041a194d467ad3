#!/usr/bin/env bash
# Checks the Debian package that scripts/deb.sh made, as a user's machine would meet it:
#   deb-check.sh BUILD_DIR DIST_DIR   checks DIST_DIR/quillon_VERSION_ARCH.deb
# lintian (no error, and no warning that debian/quillon.lintian-overrides does not justify),
# the AppStream metainfo and the desktop entry validated, the file list, and the programs
# unpacked from the package run: quillon-cli prints the version and renders "Hi", quillon
# opens its window under Xvfb and shows the first art. Then `make install` and `make uninstall`
# into a scratch folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
# shellcheck source=/dev/null
source "$build/release.env"
deb="$2/quillon_${QUILLON_VERSION}_$(dpkg --print-architecture).deb"
if [[ ! -f "$deb" ]]; then
  echo "No package to check: $deb is missing. Run 'make deb' first." >&2
  exit 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

pass() { echo "  ok    $1"; }
fail() {
  echo "  FAIL  $1" >&2
  failures=$((failures + 1))
}
# check NAME COMMAND...: runs the command, its output shown only when it fails.
check() {
  local name="$1" out
  shift
  if out=$("$@" 2>&1); then
    pass "$name"
  else
    printf '%s\n' "$out" | sed 's/^/        /' >&2
    fail "$name"
  fi
}

echo "Checking $deb ($(du -k "$deb" | cut -f1) KiB)"
echo "  Depends: $(dpkg-deb -f "$deb" Depends)"
echo "  Recommends: $(dpkg-deb -f "$deb" Recommends)"

# lintian prints every tag it finds at warning level or above, overridden ones marked "O:".
changes="$build/deb/quillon_${QUILLON_VERSION}_$(dpkg --print-architecture).changes"
lintian_targets=("$deb")
[[ -f "$changes" ]] && lintian_targets+=("$changes")
if out=$(lintian --fail-on error,warning --show-overrides "${lintian_targets[@]}" 2>&1); then
  pass "lintian"
else
  fail "lintian"
fi
printf '%s\n' "$out" | grep -v '^running with root privileges' | sed 's/^/        /' || true

# apt takes it, its dependencies found among the installed and the known packages (simulated:
# the check installs nothing).
check "apt-get install --simulate" apt-get install --simulate --no-install-recommends "$(realpath "$deb")"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
check "appstreamcli validate --no-net" \
  appstreamcli validate --no-net "$root/usr/share/metainfo/com.orbelle.quillon.metainfo.xml"
check "appstreamcli validate-tree --no-net (the metainfo with its desktop entry and icons)" \
  appstreamcli validate-tree --no-net "$root"
# The screenshots it names are the ones in docs/, published under the homepage.
absent=()
while IFS= read -r image; do
  [[ -f "docs/$(basename "$image")" ]] || absent+=("$image")
done < <(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$root/usr/share/metainfo/com.orbelle.quillon.metainfo.xml")
if ((${#absent[@]} == 0)); then pass "metainfo screenshots are in docs/"; else fail "metainfo screenshots not in docs/: ${absent[*]}"; fi
check "desktop-file-validate" \
  desktop-file-validate "$root/usr/share/applications/com.orbelle.quillon.desktop"

# The file types the desktop entry opens: the package's own shared-mime-info file is valid XML and
# compiles with the system's database into a scratch one, which then knows every type the
# entry names, the fonts by their first bytes too.
mime_package="$root/usr/share/mime/packages/com.orbelle.quillon.xml"
check "xmllint (the MIME package file)" xmllint --noout "$mime_package"
mime="$scratch/mime"
mkdir -p "$mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$mime_package" "$mime/packages/"
check "update-mime-database (the MIME package file with the system's)" \
  bash -c "out=\$(update-mime-database -V '$mime' 2>&1) || { echo \"\$out\"; exit 1; }
    if grep -iE 'warning|error|invalid' <<<\"\$out\"; then exit 1; fi"
unknown=()
while IFS= read -r -d ';' type; do
  [[ -z "$type" ]] || grep -qx "$type" "$mime/types" || unknown+=("$type")
done < <(sed -n 's/^MimeType=//p' "$root/usr/share/applications/com.orbelle.quillon.desktop")
if ((${#unknown[@]} == 0)) && grep -q 'text/x-figlet-font' "$mime/magic" &&
  grep -q 'text/x-toilet-font' "$mime/magic"; then
  pass "the desktop entry's MIME types are known, the fonts' magic with them"
else
  fail "MIME types unknown to the database: ${unknown[*]:-none} (or the fonts' magic missing)"
fi

expected=(
  usr/bin/quillon
  usr/bin/quillon-cli
  usr/share/applications/com.orbelle.quillon.desktop
  usr/share/metainfo/com.orbelle.quillon.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/com.orbelle.quillon.svg
  usr/share/man/man1/quillon.1.gz
  usr/share/man/man1/quillon-cli.1.gz
  usr/share/doc/quillon/copyright
  usr/share/doc/quillon/changelog.gz
  usr/share/mime/packages/com.orbelle.quillon.xml
)
for size in 16 24 32 48 64 128 256 512; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/com.orbelle.quillon.png")
done
missing=()
for path in "${expected[@]}"; do
  [[ -f "$root/$path" ]] || missing+=("$path")
done
if ((${#missing[@]} == 0)); then
  pass "file list (${#expected[@]} files)"
else
  fail "file list: missing ${missing[*]}"
fi

# Each PNG is as large as the folder it is in says: width and height from its header.
wrong=()
for png in "$root"/usr/share/icons/hicolor/*x*/apps/com.orbelle.quillon.png; do
  folder=$(basename "$(dirname "$(dirname "$png")")")
  size=$(od -An -tu1 -j16 -N8 "$png" | awk '{print ($1*16777216+$2*65536+$3*256+$4) "x" ($5*16777216+$6*65536+$7*256+$8)}')
  [[ "$size" == "$folder" ]] || wrong+=("$folder is $size")
done
if ((${#wrong[@]} == 0)); then pass "icon sizes"; else fail "icon sizes: ${wrong[*]}"; fi

if head -1 "$root/usr/share/doc/quillon/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'; then
  pass "copyright in the machine-readable format"
else
  fail "copyright: not in the machine-readable format"
fi
for page in quillon quillon-cli; do
  check "manual page $page(1) without groff warnings" \
    bash -c "out=\$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l '$root/usr/share/man/man1/$page.1.gz' 2>&1 >/dev/null); [[ -z \$out ]] || { echo \"\$out\"; exit 1; }"
done

cli="$root/usr/bin/quillon-cli"
version=$("$cli" --version 2>&1 || true)
if [[ "$version" == "quillon-cli $QUILLON_VERSION" && "$(dpkg-deb -f "$deb" Version)" == "$QUILLON_VERSION" ]]; then
  pass "quillon-cli --version: $version, the package's version"
else
  fail "quillon-cli --version: '$version', the package's $(dpkg-deb -f "$deb" Version), the build's $QUILLON_VERSION"
fi
hi=$("$cli" Hi 2>&1 || true)
if [[ -n "$hi" && "$hi" == "$("$build/cli/quillon-cli" Hi)" ]]; then
  pass "quillon-cli Hi renders the build's art"
else
  fail "quillon-cli Hi: '$hi'"
fi
check "quillon under Xvfb shows the first art" \
  env QUILLON_PACKAGED_HOST="$root/usr/bin/quillon" \
  QUILLON_PACKAGE_SCREENSHOT="$build/screenshot-package.png" \
  "$build/host/host_package_tests" --gtest_brief=1

# make install puts the same programs and data where the package does, and make uninstall
# takes away every file it put.
staged="$scratch/staged"
check "make install" env DESTDIR="$staged" scripts/install.sh install "$build" /usr
check "make install: the package's programs, data and manual pages" bash -c "
  cd '$staged' && find usr -type f ! -name install-manifest | sed 's/\.1$/.1.gz/' | sort >'$scratch/installed'
  cd '$root' && find usr -type f ! -path 'usr/share/doc/*' | sort >'$scratch/packaged'
  diff '$scratch/packaged' '$scratch/installed'"
check "make uninstall" env DESTDIR="$staged" scripts/install.sh uninstall /usr
left=$(find "$staged" -type f | wc -l)
if ((left == 0)); then pass "make uninstall leaves no file"; else fail "make uninstall left $left files"; fi

if ((failures > 0)); then
  echo "$failures check(s) of the package failed." >&2
  exit 1
fi
echo "The package passes every check."
