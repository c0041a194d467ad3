#!/usr/bin/env bash
# Installs what the desktop host needs to build, run and be tested: GTK 3 with WebKitGTK 4.1,
# libpng for its icons, and for the end-to-end test and the benchmarks WebKitWebDriver, Xvfb
# and the X libraries that press keys and close windows there, a session bus (dbus-daemon) for
# the one-window-per-profile test; for the Debian package (make deb)
# debhelper, and for its checks lintian, appstream, desktop-file-utils, man-db, and
# shared-mime-info with libxml2-utils for the file types' package.
# Idempotent and quiet: when everything is present it prints nothing.
set -euo pipefail
# shellcheck source=scripts/lib/apt.sh
source "$(dirname "$0")/lib/apt.sh"

install_missing \
  libgtk-3-dev libwebkit2gtk-4.1-dev libsoup-3.0-dev libpng-dev libbrotli-dev \
  libx11-dev libxtst-dev webkit2gtk-driver xvfb dbus-daemon \
  dpkg-dev debhelper lintian appstream desktop-file-utils man-db shared-mime-info libxml2-utils
