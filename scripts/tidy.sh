#!/usr/bin/env bash
# scripts/tidy.sh BUILD_DIR [JOBS [FILE...]]: clang-tidy (the repository's .clang-tidy) over the
# given sources, or over every source of the project's own that BUILD_DIR's compile database
# holds, JOBS files at a time. Prints the findings and exits with status 1 when there are any.
# The tests (*_test.cpp) stay out: GoogleTest's macros make them the slowest files to check, and
# the sanitizer run and the compiler's warnings cover them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_dir=${1:?usage: scripts/tidy.sh BUILD_DIR [JOBS [FILE...]]}
jobs=${2:-$(nproc)}
shift $(($# < 2 ? $# : 2))
database="$build_dir/compile_commands.json"
if [[ ! -f "$database" ]]; then
  echo "tidy.sh: $database not found; configure the build first ('make build')" >&2
  exit 2
fi

# The sources the build compiles; generated files and the build tree's own stay out.
if (($# > 0)); then
  sources=("$@")
else
  mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- \
    'core/*.cpp' 'cli/*.cpp' 'pack/*.cpp' 'tools/*.cpp' 'bench/*.cpp' 'host/*.cpp' 'posix/*.cpp' |
    grep -v '_test\.cpp$' |
    while read -r file; do
      if grep -qF "\"file\": \"$PWD/$file\"" "$database"; then echo "$file"; fi
    done)
fi
if ((${#sources[@]} == 0)); then
  echo "tidy.sh: no sources of the project found in $database" >&2
  exit 2
fi

echo "clang-tidy: ${#sources[@]} files"
if ! printf '%s\n' "${sources[@]}" |
  # GCC's own warning flags in the database (-Wno-restrict) are unknown to clang.
  xargs -P "$jobs" -n 1 clang-tidy-14 -p "$build_dir" --quiet \
    --extra-arg=-Wno-unknown-warning-option; then
  echo "tidy.sh: clang-tidy found the problems above" >&2
  exit 1
fi
