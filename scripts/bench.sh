#!/usr/bin/env bash
# scripts/bench.sh BUILD_DIR [quillon_bench flags...]: runs the benchmarks, then times
# quillon-cli against Debian's figlet on 2,000 and 50,000 lines (CPU time and peak memory, beside
# an empty process's) and on 1,000,000 lines from a pipe, paragraph mode on 7 MB and the rainbow
# on 50,000 characters, the WebAssembly core in Node against the native core on the same works,
# and ends with a table of the performance goals and what this run measured.
#
# Every goal is judged on CPU time: on a machine shared with other work the wall-clock time also
# counts the waits for a core. The WebAssembly core is timed by its CPU time in Node (one
# thread), so it is set against the native core's CPU time.
set -euo pipefail
export LC_ALL=C

build_dir=${1:?usage: scripts/bench.sh BUILD_DIR [quillon_bench flags...]}
shift
bench="$build_dir/bench/quillon_bench"
cli="$build_dir/cli/quillon-cli"
measure="$build_dir/bench/run_measured"
repo=$(cd "$(dirname "$0")/.." && pwd)
wasm_module=${WASM_BENCH_MODULE:-$repo/build-wasm/quillon_core_node.cjs}
font_dir=${QUILLON_FONT_PACK:-$repo/../shared/fonts}
# The command-line runs are repeated in rounds and the least CPU time counts: a run of a few
# milliseconds is stretched by a millisecond or more now and then on a shared machine (an empty
# process measured 2.1 to 3.3 ms within an hour).
runs=10
long_runs=3  # rounds that run figlet on 50,000 lines, which takes seconds a run

for binary in "$bench" "$cli" "$measure"; do
  if [[ ! -x "$binary" ]]; then
    echo "bench.sh: $binary not found; build first ('make build' or 'make bench')" >&2
    exit 2
  fi
done

# The two sides of each comparison run on the same processor: on a virtual machine one
# processor may run well slower than another for minutes (1.7 times, seen here), and a side
# that happened to land there would move a ratio by as much.
same_cpu=()
if command -v taskset >/dev/null; then
  same_cpu=(taskset -c "$(($(nproc) - 1))")
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- Google Benchmark -------------------------------------------------------------------------
echo "== quillon_bench (median of 3 repetitions)"
"$bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/bench.json" --benchmark_out_format=json "$@"

# values BENCHMARK KEY FILE...: KEY of every row of the benchmark in Google Benchmark's JSON
# reports, one a line, times converted to ms. A report holds one "key": value pair per line,
# which is all this reads.
values() {
  local name=$1 key=$2
  shift 2
  awk -v name="$name" -v key="$key" '
    function unquote(text) { gsub(/^[ \t]*"|"?,?[ \t]*$/, "", text); return text }
    function emit() {
      if (current != name || !(key in row)) return
      value = row[key]
      if (key == "real_time" || key == "cpu_time") {
        unit = row["time_unit"]
        value *= unit == "ns" ? 1e-6 : unit == "us" ? 1e-3 : unit == "s" ? 1e3 : 1
      }
      print value
    }
    /^ *"name": / { emit(); split("", row); split($0, pair, ": "); current = unquote(pair[2]); next }
    /^ *"[a-zA-Z_]+": / { split($0, pair, ": "); row[unquote(pair[1])] = unquote(pair[2]) }
    END { emit() }' "$@"
}
# field BENCHMARK KEY: one value of the benchmark's median row.
field() { values "$1_median" "$2" "$work/bench.json"; }

# --- quillon-cli against figlet -------------------------------------------------------------
# Lines of four words, drawn by the same sequence as the in-process 2,000-line benchmark.
write_lines() {  # write_lines COUNT FILE
  awk -v count="$1" 'BEGIN {
    split("pixel scroll demo greets raster copper sprite vector plasma tracker intro crack party logo font shade", words, " ")
    seed = 1
    for (line = 0; line < count; line++) {
      text = ""
      for (word = 0; word < 4; word++) {
        seed = (seed * 1664525 + 1013904223) % 4294967296
        text = text (word > 0 ? " " : "") words[int(seed / 65536) % 16 + 1]
      }
      print text
    }
  }' >"$2"
}
write_lines 2000 "$work/lines2000.txt"
write_lines 50000 "$work/lines50000.txt"
printf 'Hi\n' >"$work/hi.txt"

mb() { awk -v kb="$1" 'BEGIN { printf "%.1f MB", kb / 1024 }'; }

have_figlet=0
command -v figlet >/dev/null && have_figlet=1
# run_key KEY: "cpu_ms peak_kb" of one run of the command KEY names, on the comparisons' processor.
run_key() {
  local run=("${same_cpu[@]}" "$measure" 1)
  case $1 in
    true) "${run[@]}" "$work/hi.txt" /bin/true ;;
    hi) "${run[@]}" "$work/hi.txt" "$cli" -f Standard ;;
    cli*) "${run[@]}" "$work/lines${1#cli}.txt" "$cli" -f Standard -w 200 ;;
    # The same font file, by its path, for the peer.
    fig*) "${run[@]}" "$work/lines${1#fig}.txt" figlet -f "$font_dir/Standard.flf" -w 200 ;;
  esac
}
keys=(true hi cli2000 cli50000)
((have_figlet)) && keys+=(fig2000 fig50000)
# Round after round, each command once, so that every command sees the same stretches of a busy
# or slow processor; each keeps its least CPU time and its highest peak.
declare -A cpu kb per_line ratio
for ((round = 0; round < runs; round++)); do
  for key in "${keys[@]}"; do
    [[ $key == fig50000 ]] && ((round >= long_runs)) && continue
    read -r ms peak < <(run_key "$key")
    if [[ -z "${cpu[$key]:-}" ]] || awk -v a="$ms" -v b="${cpu[$key]}" 'BEGIN { exit !(a < b) }'; then
      cpu[$key]=$ms
    fi
    if ((peak > ${kb[$key]:-0})); then
      kb[$key]=$peak
    fi
  done
done
true_cpu=${cpu[true]} true_kb=${kb[true]} hi_cpu=${cpu[hi]} hi_kb=${kb[hi]}

echo
echo "== Standard at width 200 on lines of four words, one process each (least CPU time of $runs"
echo "   rounds, each running every command once; figlet on 50,000 lines in $long_runs of them)"
printf '  %-34s %12s %12s %14s\n' "" "CPU time" "peak memory" "per line"
printf '  %-34s %9.2f ms %12s\n' "an empty process (/bin/true)" "$true_cpu" "$(mb "$true_kb")"
printf '  %-34s %9.2f ms %12s\n' "quillon-cli -f Standard Hi" "$hi_cpu" "$(mb "$hi_kb")"
for lines in 2000 50000; do
  # The time a line costs once the process has started and loaded its font.
  per_line[$lines]=$(awk -v c="${cpu[cli$lines]}" -v f="$hi_cpu" -v n="$lines" \
    'BEGIN { printf "%.2f", (c - f) * 1000 / n }')
  printf '  %-34s %9.2f ms %12s %11s us\n' "quillon-cli, $lines lines" "${cpu[cli$lines]}" \
    "$(mb "${kb[cli$lines]}")" "${per_line[$lines]}"
  if ((have_figlet)); then
    printf '  %-34s %9.2f ms %12s\n' "figlet, $lines lines" "${cpu[fig$lines]}" \
      "$(mb "${kb[fig$lines]}")"
    ratio[$lines]=$(awk -v f="${cpu[fig$lines]}" -v q="${cpu[cli$lines]}" \
      'BEGIN { printf "%.1f", f / (q > 0 ? q : 0.01) }')
  fi
done
growth=$(awk -v a="${kb[cli2000]}" -v b="${kb[cli50000]}" 'BEGIN { printf "%.2f", (b - a) / 1024 }')
per_line_ratio=$(awk -v a="${per_line[2000]}" -v b="${per_line[50000]}" \
  'BEGIN { printf "%.2f", (a > 0 ? b / a : 0) }')
((have_figlet)) || echo "  figlet is not installed ('make deps' installs it): no comparison"

# --- Long inputs from a pipe, in the modes that stream ----------------------------------------
# A million lines through a pipe, plain and centred, beside figlet (once each: figlet takes half
# a minute on them); paragraph mode on 7 MB; the rainbow on 50,000 characters. Memory must stay
# that of a short input: each mode's 1,000,000-line peak is set against its own 2,000-line one.
write_lines 1000000 "$work/lines1000000.txt"
awk 'BEGIN { for (i = 0; i < 170000; i++) print "The quick brown fox jumps over the lazy dog" }' \
  >"$work/paragraph7mb.txt"
head -c 50000 "$work/lines50000.txt" >"$work/rainbow50000.txt"
# A decorated art holds the whole input (at most 1 MB of it), laid out once and decorated a line
# at a time. While the art was worked on as lines of code points, 1 MB of "The quick brown fox"
# lines peaked at 597 MB with --padding 1, 632 MB with -b double and 536 MB with --shadow
# gradient (/usr/bin/time -v); now at 81, 109 and 104 MB on this file. The outline effect on
# it went from 311 MB to 82 MB once it was worked three lines at a time. The stretch, glitch,
# scanlines, reflection and scroller worked on the art as lines of code points too: on this file
# they peaked at 532, 316, 667, 310 and 310 MB in 615, 1846, 734, 367 and 377 ms of CPU time; handed
# on a line at a time into the output text, at 108, 84, 133, 83 and 83 MB in 203, 330, 360, 189
# and 177 ms (the glitch's generator steps in integer arithmetic too: 1680 ms without that).
# The transforms and the command line's own reshaping held it as lines of code points as well:
# the mirrors and the symmetry peaked at 272 MB, -F crop at 269, -F flip, flop and 180 at 297,
# -F left and right at 432 and a framed art centred as a block at 420. Read a line at a time
# into the output text they peak at 80, 80, 105 and 140 MB; the quarter turns, which must see
# every line at once, hold one block of cells, each a byte wide for an ASCII art, and peak at
# 110 MB (195 MB with four-byte cells; 166 MB, from 459, with -b double's 16-bit cells). --limit measured the art as
# lines too: -c -w 200 --limit 80 peaked at 340 MB, measured a line at a time at 101 MB.
# The export formats on the same file: the plain text and HTML stream; the others hold the art and
# write their one file. While the builders split the art into lines of code points, their peaks
# were 450 MB (ANSI, a 306 MB file), 1143 MB (SVG, 333 MB), 108, 279 and 253 MB (NFO, ASC and
# FILE_ID.DIZ, 27 MB), 382 MB (DOS ANSI, 156 MB) and 253 MB (mIRC text, 86 MB); read a line at a
# time into one output text, 356, 556, 83, 83, 83, 235 and 141 MB.
head -c 1048576 "$work/paragraph7mb.txt" >"$work/decorated1mb.txt"
stream_key() {  # stream_key KEY: "cpu_ms peak_kb" of one run
  local run=("${same_cpu[@]}" "$measure" 1)
  case $1 in
    plain*) "${run[@]}" "pipe:$work/lines${1#plain}.txt" "$cli" -f Standard -w 200 ;;
    centre*) "${run[@]}" "pipe:$work/lines${1#centre}.txt" "$cli" -c -f Standard -w 200 ;;
    figplain*) "${run[@]}" "pipe:$work/lines${1#figplain}.txt" figlet -f "$font_dir/Standard.flf" \
      -w 200 ;;
    figcentre*) "${run[@]}" "pipe:$work/lines${1#figcentre}.txt" figlet -c \
      -f "$font_dir/Standard.flf" -w 200 ;;
    paragraph2000) "${run[@]}" "pipe:$work/lines2000.txt" "$cli" -p -f Standard ;;
    paragraph7mb) "${run[@]}" "pipe:$work/paragraph7mb.txt" "$cli" -p -f Standard ;;
    rainbow) "${run[@]}" "$work/rainbow50000.txt" "$cli" -f Standard -e rainbow --color always ;;
    padded1mb) "${run[@]}" "$work/decorated1mb.txt" "$cli" -f Standard --padding 1 ;;
    framed1mb) "${run[@]}" "$work/decorated1mb.txt" "$cli" -f Standard -b double ;;
    shadowed1mb) "${run[@]}" "$work/decorated1mb.txt" "$cli" -f Standard --shadow gradient ;;
    outlined1mb) "${run[@]}" "$work/decorated1mb.txt" "$cli" -f Standard -e outline ;;
    stretched1mb) "${run[@]}" "$work/decorated1mb.txt" "$cli" -f Standard -e stretch ;;
    glitched1mb) "${run[@]}" "$work/decorated1mb.txt" "$cli" -f Standard -e glitch ;;
    scanned1mb) "${run[@]}" "$work/decorated1mb.txt" "$cli" -f Standard -e scanlines ;;
    reflected1mb) "${run[@]}" "$work/decorated1mb.txt" "$cli" -f Standard -e reflection ;;
    scrolled1mb) "${run[@]}" "$work/decorated1mb.txt" "$cli" -f Standard -e scroll ;;
    transform-*1mb)
      local transform=${1#transform-}
      "${run[@]}" "$work/decorated1mb.txt" "$cli" -f Standard --transform "${transform%1mb}"
      ;;
    filter-*1mb)
      local filter=${1#filter-}
      "${run[@]}" "$work/decorated1mb.txt" "$cli" -f Standard -F "${filter%1mb}"
      ;;
    limited1mb) "${run[@]}" "$work/decorated1mb.txt" "$cli" -f Standard -c -w 200 --limit 80 ;;
    block-centred1mb) "${run[@]}" "$work/decorated1mb.txt" "$cli" -f Standard -b single -c \
      -w 200 ;;
    export*1mb)
      local format=${1#export}
      "${run[@]}" "$work/decorated1mb.txt" "$cli" -f Standard --format "${format%1mb}"
      ;;
  esac
}
stream_keys=(plain2000 plain1000000 centre2000 centre1000000 paragraph2000 paragraph7mb rainbow
  padded1mb framed1mb shadowed1mb outlined1mb stretched1mb glitched1mb scanned1mb reflected1mb
  scrolled1mb transform-mirror-h1mb transform-mirror-v1mb transform-symmetric1mb filter-crop1mb
  filter-flip1mb filter-flop1mb filter-1801mb filter-left1mb filter-right1mb block-centred1mb
  limited1mb)
export_formats=(txt html ansi svg nfo asc diz ans irc)
for format in "${export_formats[@]}"; do
  stream_keys+=("export${format}1mb")
done
((have_figlet)) && stream_keys+=(figplain1000000 figcentre1000000)
declare -A scpu skb
for key in "${stream_keys[@]}"; do
  read -r ms peak < <(stream_key "$key")
  scpu[$key]=$ms
  skb[$key]=$peak
done
echo
echo "== Long inputs from a pipe (one run each)"
printf '  %-44s %12s %12s\n' "" "CPU time" "peak memory"
stream_row() {  # stream_row LABEL KEY
  printf '  %-44s %9.0f ms %12s\n' "$1" "${scpu[$2]}" "$(mb "${skb[$2]}")"
}
stream_row "quillon-cli, 2,000 lines" plain2000
stream_row "quillon-cli, 1,000,000 lines" plain1000000
((have_figlet)) && stream_row "figlet, 1,000,000 lines" figplain1000000
stream_row "quillon-cli -c, 2,000 lines" centre2000
stream_row "quillon-cli -c, 1,000,000 lines" centre1000000
((have_figlet)) && stream_row "figlet -c, 1,000,000 lines" figcentre1000000
stream_row "quillon-cli -p, 2,000 lines" paragraph2000
stream_row "quillon-cli -p, 7 MB in one paragraph" paragraph7mb
stream_row "quillon-cli rainbow, 50,000 characters" rainbow
stream_row "quillon-cli --padding 1, 1 MB" padded1mb
stream_row "quillon-cli -b double, 1 MB" framed1mb
stream_row "quillon-cli --shadow gradient, 1 MB" shadowed1mb
stream_row "quillon-cli -e outline, 1 MB" outlined1mb
stream_row "quillon-cli -e stretch, 1 MB" stretched1mb
stream_row "quillon-cli -e glitch, 1 MB" glitched1mb
stream_row "quillon-cli -e scanlines, 1 MB" scanned1mb
stream_row "quillon-cli -e reflection, 1 MB" reflected1mb
stream_row "quillon-cli -e scroll, 1 MB" scrolled1mb
for transform in mirror-h mirror-v symmetric; do
  stream_row "quillon-cli --transform $transform, 1 MB" "transform-${transform}1mb"
done
for filter in crop flip flop 180 left right; do
  stream_row "quillon-cli -F $filter, 1 MB" "filter-${filter}1mb"
done
stream_row "quillon-cli -b single -c -w 200, 1 MB" block-centred1mb
stream_row "quillon-cli -c -w 200 --limit 80, 1 MB" limited1mb
for format in "${export_formats[@]}"; do
  stream_row "quillon-cli --format $format, 1 MB" "export${format}1mb"
done
grown() { awk -v a="${skb[$1]}" -v b="${skb[$2]}" 'BEGIN { printf "%.2f", (b - a) / 1024 }'; }
plain_growth=$(grown plain2000 plain1000000)
centre_growth=$(grown centre2000 centre1000000)
paragraph_peak=$(awk -v kb="${skb[paragraph7mb]}" 'BEGIN { printf "%.1f", kb / 1024 }')
decorated_peak=$(awk -v a="${skb[padded1mb]}" -v b="${skb[framed1mb]}" -v c="${skb[shadowed1mb]}" \
  -v d="${skb[outlined1mb]}" \
  'BEGIN { m = a > b ? a : b; m = m > c ? m : c; m = m > d ? m : d; printf "%.1f", m / 1024 }')
# peak KEY...: the highest peak of the keys' runs, in MB.
peak() {
  local key most=0
  for key in "$@"; do
    ((${skb[$key]} > most)) && most=${skb[$key]}
  done
  awk -v kb="$most" 'BEGIN { printf "%.1f", kb / 1024 }'
}
lined_peak=$(peak stretched1mb glitched1mb scanned1mb reflected1mb scrolled1mb)
reshaped_peak=$(peak transform-mirror-h1mb transform-mirror-v1mb transform-symmetric1mb \
  filter-crop1mb filter-flip1mb filter-flop1mb filter-1801mb block-centred1mb limited1mb)
turned_peak=$(peak filter-left1mb filter-right1mb)
coloured_export_peak=$(peak exportansi1mb exportans1mb exportirc1mb)
cp437_export_peak=$(peak exportnfo1mb exportasc1mb exportdiz1mb)
svg_export_peak=$(peak exportsvg1mb)

# --- The WebAssembly core against the native one -------------------------------------------
have_wasm=0
pair_rounds=7
paired=(BM_ParseAllFontsIntoCache BM_FontWallWarmCache BM_Render2000Lines BM_RenderShortWord/standard)
# least BENCHMARK: the least CPU time in ms of the benchmark's rounds for the comparison.
least() { values "$1" cpu_time "$work"/paired*.json | sort -g | head -n 1; }
if [[ -f "$wasm_module" ]] && command -v node >/dev/null; then
  have_wasm=1
  echo
  echo "== The WebAssembly core in Node $(node --version) against the native core (least of" \
    "$pair_rounds rounds, each timing both)"
  # Both sides timed again for the comparison, round after round, each round timing the native
  # works and then the same works in the module, all on one processor; each side keeps its least
  # time. A round on a shared machine is only ever stretched, and a processor of this virtual
  # machine ran 1.7 times slower than the other for minutes at a time: timed one side after the
  # other, the two sides could land in different stretches.
  for ((round = 0; round < pair_rounds; round++)); do
    "${same_cpu[@]}" "$bench" --benchmark_filter="^($(IFS='|'; echo "${paired[*]}"))\$" \
      --benchmark_repetitions=1 --benchmark_out="$work/paired$round.json" \
      --benchmark_out_format=json >/dev/null 2>>"$work/paired.err"
    # Three rounds of the module's own: the engine compiles a hot function again, optimised, a
    # while after its first calls, and a process's first round can still run the first code.
    "${same_cpu[@]}" node --single-threaded "$repo/ui/scripts/bench-core.mjs" "$wasm_module" \
      "$font_dir" 3 >>"$work/wasm.txt"
  done
  wasm() {
    awk -v key="$1" '$1 == key && (best == "" || $2 < best) { best = $2 } END { print best }' \
      "$work/wasm.txt"
  }
  # The font wall's samples and the short word are mostly calls into the module: where they miss
  # their goal, the profile says where the module's time goes (functions named by the module's
  # own name section).
  declare -A wasm_profile
  for profiled in wall word; do
    "${same_cpu[@]}" node --single-threaded --cpu-prof --cpu-prof-dir="$work/profile-$profiled" \
      "$repo/ui/scripts/bench-core.mjs" "$wasm_module" "$font_dir" 3 "$profiled" >/dev/null
    wasm_profile[$profiled]=$(node "$repo/ui/scripts/profile-summary.mjs" \
      "$work/profile-$profiled"/*.cpuprofile 5)
  done
else
  echo
  echo "== The WebAssembly core: $wasm_module not built ('make ui-wasm-bench'): no comparison"
fi

# --- Summary ----------------------------------------------------------------------------------
verdict() {  # verdict MEASURED OP GOAL
  [[ -z "$1" ]] && { echo "not run"; return; }
  awk -v m="$1" -v g="$3" -v op="$2" 'BEGIN {
    ok = op == "<" ? m < g : m >= g
    print ok ? "met" : "MISSED"
  }'
}
# duration MS: a time in the unit that suits it.
duration() {
  [[ -z "$1" ]] && return
  awk -v ms="$1" 'BEGIN {
    if (ms < 1) printf "%.1f us", ms * 1000
    else if (ms < 10) printf "%.2f ms", ms
    else printf "%.1f ms", ms
  }'
}
line() {  # line LABEL WALL CPU GOAL VERDICT
  printf '%-46s %11s %11s  %-9s %s\n' "$@"
}
row() {  # row LABEL BENCHMARK [GOAL_TEXT OP GOAL]
  local wall cpu judged=""
  wall=$(field "$2" real_time)
  cpu=$(field "$2" cpu_time)
  [[ -n "${3:-}" ]] && judged=$(verdict "$cpu" "$4" "$5")
  line "$1" "$(duration "$wall")" "$(duration "$cpu")" "${3:-}" "$judged"
}

echo
echo "== Summary (median of 3; goals judged on CPU time)"
line "Target" "wall" "CPU" "goal" ""
row "Parse all 194 fonts" BM_ParseAllFonts "< 15 ms" "<" 15
row "Read and parse all 194 fonts from the pack" BM_ReadAndParseAllFonts
row "Font wall, 195 tiles, cold cache" BM_FontWallColdCache "< 100 ms" "<" 100
row "Font wall, 195 tiles, fonts loaded" BM_FontWallWarmCache
row "Render 'Hello' in Standard" BM_RenderShortWord/standard
row "Render a paragraph at width 80 in Standard" BM_RenderWrappedParagraph/standard
row "Render 2,000 lines at width 200, one call" BM_Render2000Lines
row "Fully decorated generation" BM_FullyDecoratedGeneration
heap=$(field BM_MemoryAllFontsCached/iterations:1 heap_MB)
line "Memory of all fonts cached (heap)" "" "${heap:+$(printf '%.1f MB' "$heap")}" "< 32 MB" \
  "$(verdict "$heap" "<" 32)"
if ((have_figlet)); then
  for lines in 2000 50000; do
    line "quillon-cli vs figlet, $lines lines (x less CPU)" "" "${ratio[$lines]}x" ">= 10x" \
      "$(verdict "${ratio[$lines]}" ">=" 10)"
  done
fi
line "  an empty process; quillon-cli on one word" "" "$(duration "$true_cpu")" \
  "$(duration "$hi_cpu")" ""
line "quillon-cli peak, 50,000 less 2,000 lines" "" "${growth} MB" "< 2 MB" \
  "$(verdict "$growth" "<" 2)"
line "quillon-cli per line, 50,000 over 2,000" "" "${per_line_ratio}" "< 1.10" \
  "$(verdict "$per_line_ratio" "<" 1.10)"
line "Pipe peak, 1,000,000 less 2,000 lines" "" "${plain_growth} MB" "< 2 MB" \
  "$(verdict "$plain_growth" "<" 2)"
line "Pipe peak with -c, 1,000,000 less 2,000 lines" "" "${centre_growth} MB" "< 2 MB" \
  "$(verdict "$centre_growth" "<" 2)"
line "Peak of -p on 7 MB" "" "${paragraph_peak} MB" "< 64 MB" \
  "$(verdict "$paragraph_peak" "<" 64)"
line "Peak of padding, frame, shadow, outline on 1 MB" "" "${decorated_peak} MB" "< 256 MB" \
  "$(verdict "$decorated_peak" "<" 256)"
line "Peak of stretch, glitch, scanlines, reflection," "" "" "" ""
line "  scroller on 1 MB" "" "${lined_peak} MB" "< 256 MB" "$(verdict "$lined_peak" "<" 256)"
line "Peak of transforms, crop, flip, flop, 180," "" "" "" ""
line "  a block centred, --limit on 1 MB" "" "${reshaped_peak} MB" "< 256 MB" \
  "$(verdict "$reshaped_peak" "<" 256)"
line "Peak of -F left and right on 1 MB" "" "${turned_peak} MB" "< 256 MB" \
  "$(verdict "$turned_peak" "<" 256)"
line "Peak of the ANSI, DOS ANSI, mIRC exports on 1 MB" "" "${coloured_export_peak} MB" \
  "< 384 MB" "$(verdict "$coloured_export_peak" "<" 384)"
line "Peak of the NFO, ASC, FILE_ID.DIZ exports on 1 MB" "" "${cp437_export_peak} MB" \
  "< 128 MB" "$(verdict "$cp437_export_peak" "<" 128)"
line "Peak of the SVG export on 1 MB" "" "${svg_export_peak} MB" "< 640 MB" \
  "$(verdict "$svg_export_peak" "<" 640)"
line "Rainbow on 50,000 characters" "" "$(duration "${scpu[rainbow]}")" "" ""
if ((have_wasm)); then
  wasm_row() {  # wasm_row LABEL KEY BENCHMARK
    local native ours ratio_of
    native=$(least "$3")
    ours=$(wasm "$2")
    ratio_of=$(awk -v w="$ours" -v n="$native" 'BEGIN { printf "%.2f", (n > 0 ? w / n : 0) }')
    line "$1" "$(duration "$native")" "$(duration "$ours")" "${ratio_of}x" \
      "$(verdict "$ratio_of" "<" 1.5)"
  }
  line "WebAssembly against native (least of $pair_rounds)" "native" "wasm" "ratio" "< 1.5x"
  wasm_row "  parse all fonts" parse BM_ParseAllFontsIntoCache
  wasm_row "  font wall samples, fonts loaded" wall BM_FontWallWarmCache
  wasm_row "  2,000 lines at width 200" lines BM_Render2000Lines
  wasm_row "  one short word" word BM_RenderShortWord/standard
  # floor_row LABEL CALLS KEY BENCHMARK: the ratio the same calls with nothing to draw leave as
  # the least reachable, the module's drawing as fast as the native one.
  floor_row() {
    local native calls
    native=$(least "$4")
    calls=$(wasm "$2")
    line "$1" "" "$(duration "$calls")" \
      "$(awk -v c="$calls" -v n="$native" 'BEGIN { printf "%.2fx", (n > 0 ? (n + c) / n : 0) }')" \
      "the floor"
    printf '    profile: %s\n' "${wasm_profile[$3]//$'\n'/$'\n    top: '}"
  }
  line "Floor: the same calls, nothing to draw" "" "wasm" "at least" ""
  floor_row "  font wall samples, 195 calls" wallcalls wall BM_FontWallWarmCache
  floor_row "  one short word, 1 call" wordcall word BM_RenderShortWord/standard
fi
echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
