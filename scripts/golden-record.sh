#!/usr/bin/env bash
# scripts/golden-record.sh QUILLON_CLI: writes the expected art of every case of the golden corpus
# (core/testing/golden/cases.txt) from the command line given, which must be a known-good build.
# cli/golden_test.cpp and ui/src/core/golden.test.ts check the command line and the WebAssembly
# module against these files.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

cli=$(realpath "${1:?usage: scripts/golden-record.sh QUILLON_CLI}")
corpus=core/testing/golden
mkdir -p "$corpus/expected"
while IFS=';' read -r font flags text expected; do
  [[ -z "$font" || "$font" == \#* ]] && continue
  read -r -a words <<<"$flags"
  "$cli" -f "$font" "${words[@]}" "$text" </dev/null >"$corpus/expected/$expected"
  echo "$expected"
done <"$corpus/cases.txt"
