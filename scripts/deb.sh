#!/usr/bin/env bash
# Makes the Debian package from what the build made, without building anything again:
#   deb.sh BUILD_DIR DIST_DIR   writes DIST_DIR/quillon_VERSION_ARCH.deb
# The package is Debian-native and made by dpkg-buildpackage with debhelper (debian/), in a
# folder of its own under BUILD_DIR, so that nothing is written beside the checkout. Its
# version and its changelog's date are the build's (release.env, from CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
dist="$2"

MAKE_GOAL=deb scripts/install.sh check "$build"
if [[ ! -x "$build/host/quillon" ]]; then
  echo "The package holds the desktop program, which this build lacks (GTK 3 and WebKitGTK 4.1" \
    "were missing when it was configured): run 'make' first." >&2
  exit 1
fi
# shellcheck source=/dev/null
source "$build/release.env"

staging="$build/deb"
source_dir="$staging/quillon-$QUILLON_VERSION"
rm -rf "$staging"
mkdir -p "$source_dir"
cp -a debian "$source_dir/"
rm "$source_dir/debian/changelog.in"
cp README.md CHANGELOG.md "$source_dir/"
sed -e "s/@VERSION@/$QUILLON_VERSION/" \
  -e "s/@DATE@/$(LC_ALL=C date -u -R -d "$QUILLON_RELEASE_DATE 12:00")/" \
  debian/changelog.in >"$source_dir/debian/changelog"

log="$staging/dpkg-buildpackage.log"
if ! (cd "$source_dir" && QUILLON_BUILD_DIR="$build" dpkg-buildpackage -b -us -uc) >"$log" 2>&1; then
  cat "$log" >&2
  echo "dpkg-buildpackage failed (its output above, kept in $log)." >&2
  exit 1
fi
mkdir -p "$dist"
for deb in "$staging"/quillon_"$QUILLON_VERSION"_*.deb; do
  cp "$deb" "$dist/"
  echo "Written: $dist/$(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"
done
