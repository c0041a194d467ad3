#!/usr/bin/env bash
# Installs what `make` built, and nothing else: no set-up, no package installs, no build step.
# The list of the files installed is kept with them, so that `make uninstall` removes exactly
# those, whatever happened to the build folder since.
#   install.sh install BUILD_DIR PREFIX
#   install.sh uninstall PREFIX
#   install.sh check BUILD_DIR     fails, saying to run `make`, when the build is missing
# DESTDIR, when set, is put before every path, as for a staged install.
set -euo pipefail

record() { echo "${DESTDIR:-}$1/share/quillon/install-manifest"; }

# The prefix as an absolute path without a trailing slash, as the file list records it.
absolute_prefix() {
  local prefix="$1"
  if [[ "$prefix" != /* ]]; then
    echo "PREFIX must be an absolute path, such as /usr/local (not '$prefix')." >&2
    exit 2
  fi
  while [[ "$prefix" == */ && "$prefix" != / ]]; do prefix="${prefix%/}"; done
  echo "$prefix"
}

check_built() {
  local build="$1" missing=() file
  local needed=(cli/quillon-cli cli/quillon-cli.1)
  [[ "${MAKE_GOAL:-}" == deb ]] && needed+=(cli/quillon-cli-shared)
  # The desktop program is built where GTK and WebKitGTK are installed; without them the
  # command line alone is installed.
  if [[ -d "$build/host" ]]; then
    needed+=(host/quillon host/share/quillon.1 host/share/com.orbelle.quillon.metainfo.xml
      host/icons/scalable/com.orbelle.quillon.svg)
  fi
  [[ -f "$build/cmake_install.cmake" ]] || missing+=("$build/cmake_install.cmake")
  for file in "${needed[@]}"; do
    [[ -e "$build/$file" ]] || missing+=("$build/$file")
  done
  if ((${#missing[@]} > 0)); then
    echo "Not built yet: ${missing[*]}. Run 'make' first, then 'make ${MAKE_GOAL:-install}' again." >&2
    exit 1
  fi
}

install_built() {
  local build="$1" prefix
  prefix=$(absolute_prefix "$2")
  check_built "$build"
  cmake --install "$build" --prefix "$prefix" --component quillon
  # cmake writes its list into the build folder; it moves beside what was installed, so that a
  # `sudo make install` leaves no file of root's in the tree.
  local manifest="$build/install_manifest_quillon.txt" kept
  kept=$(record "$prefix")
  mkdir -p "$(dirname "$kept")"
  { cat "$manifest"; echo; echo "$prefix/share/quillon/install-manifest"; } | sed '/^$/d' >"$kept"
  rm -f "$manifest"
  echo "Installed under ${DESTDIR:-}$prefix; 'make uninstall PREFIX=$prefix' removes it."
}

uninstall_installed() {
  local prefix kept path
  prefix=$(absolute_prefix "$1")
  kept=$(record "$prefix")
  if [[ ! -f "$kept" ]]; then
    echo "Nothing to uninstall: no Quillon installed by 'make install' under ${DESTDIR:-}$prefix ($kept is missing)." >&2
    exit 1
  fi
  while IFS= read -r path; do
    # Only the files of this installation, under its prefix.
    [[ "$path" == "$prefix"/* && "$path" != *../* ]] || continue
    if [[ "$path" != */install-manifest ]]; then
      rm -f -- "${DESTDIR:-}$path"
    fi
  done <"$kept"
  rm -f -- "$kept"
  rmdir --ignore-fail-on-non-empty -- "$(dirname "$kept")"
  echo "Uninstalled from ${DESTDIR:-}$prefix."
}

case "${1:-}" in
  install) install_built "$2" "$3" ;;
  uninstall) uninstall_installed "$2" ;;
  check) check_built "$2" ;;
  *)
    echo "usage: install.sh install BUILD_DIR PREFIX | uninstall PREFIX | check BUILD_DIR" >&2
    exit 2
    ;;
esac
