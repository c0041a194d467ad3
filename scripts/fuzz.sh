#!/usr/bin/env bash
# scripts/fuzz.sh BUILD_DIR [SECONDS]: runs the font engine's fuzzer for a bounded time.
# The corpus lives in BUILD_DIR/fuzz/corpus and grows from run to run; each run seeds it with
# a few small built-in fonts and the hand-written fixtures of fuzz/seeds. A crash, a hang or an
# abort leaves its input in BUILD_DIR/fuzz/artifacts and makes this script exit with status 1.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:?usage: scripts/fuzz.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}
fuzzer="$build_dir/fuzz/font_fuzz"
font_dir=${QUILLON_FONT_PACK:-$root/../shared/fonts}

if [[ ! -x "$fuzzer" ]]; then
  echo "fuzz.sh: $fuzzer not found; build it with 'make fuzz' (cmake -DQUILLON_FUZZ=ON, target font_fuzz)" >&2
  exit 2
fi

corpus="$build_dir/fuzz/corpus"
artifacts="$build_dir/fuzz/artifacts"
mkdir -p "$corpus" "$artifacts"

# Small fonts that between them hold every kind of header, hard blank, layout and code tag.
seed_fonts=(
  "Standard.flf" "Mini.flf" "Stronger Than All.flf" "Poison.flf" "Alligator.flf"
  "Cricket.flf" "B1FF.flf" "Banner.flf" "Lean.flf" "Emboss.tlf" "Future.tlf" "Small Block.tlf"
)
for font in "${seed_fonts[@]}"; do
  if [[ -f "$font_dir/$font" ]]; then
    cp -n "$font_dir/$font" "$corpus/seed-${font// /-}"
  else
    echo "fuzz.sh: seed font '$font' not found in $font_dir; going on without it" >&2
  fi
done
cp -n "$root"/fuzz/seeds/* "$corpus/"

echo "Fuzzing the font engine for ${seconds}s (corpus: $corpus)"
status=0
"$fuzzer" "$corpus" \
  -dict="$root/fuzz/font.dict" \
  -max_len=100000 \
  -max_total_time="$seconds" \
  -timeout=25 \
  -rss_limit_mb=2048 \
  -print_final_stats=1 \
  -artifact_prefix="$artifacts/" || status=$?

if ((status != 0)); then
  echo >&2
  echo "fuzz.sh: the fuzzer stopped with status $status. Inputs that show the fault:" >&2
  find "$artifacts" -type f -newer "$fuzzer" -printf '  %p\n' >&2
  echo "Reproduce one with: $fuzzer <input>" >&2
  exit 1
fi
echo "fuzz.sh: no crash in ${seconds}s"
