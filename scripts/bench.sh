#!/usr/bin/env bash
# scripts/bench.sh BUILD_DIR [quillon_bench flags...]: runs the benchmarks, then times
# quillon-cli against Debian's figlet on the same 2,000 lines, and ends with a table of the
# performance goals and what this run measured.
#
# The goals are judged on CPU time: on a machine shared with other work the wall-clock time
# also counts the waits for a core, and this code runs on one thread, so on a quiet machine the
# two agree. Both are printed.
set -euo pipefail
export LC_ALL=C

build_dir=${1:?usage: scripts/bench.sh BUILD_DIR [quillon_bench flags...]}
shift
bench="$build_dir/bench/quillon_bench"
cli="$build_dir/cli/quillon-cli"
runs=3  # each command-line run is repeated and the fastest counts

for binary in "$bench" "$cli"; do
  if [[ ! -x "$binary" ]]; then
    echo "bench.sh: $binary not found; build first ('make build' or 'make bench')" >&2
    exit 2
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- Google Benchmark -------------------------------------------------------------------------
echo "== quillon_bench (median of 3 repetitions)"
"$bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/bench.json" --benchmark_out_format=json "$@"

# field BENCHMARK KEY: one value of the median row of one benchmark, times converted to ms.
# The JSON report holds one "key": value pair per line, which is all this reads.
field() {
  awk -v name="$1_median" -v key="$2" '
    function unquote(text) { gsub(/^[ \t]*"|"?,?[ \t]*$/, "", text); return text }
    /^ *"name": / { split($0, pair, ": "); current = unquote(pair[2]); next }
    current == name && /^ *"[a-zA-Z_]+": / {
      split($0, pair, ": ")
      values[unquote(pair[1])] = unquote(pair[2])
    }
    END {
      if (!(key in values)) exit
      value = values[key]
      if (key == "real_time" || key == "cpu_time") {
        unit = values["time_unit"]
        value *= unit == "ns" ? 1e-6 : unit == "us" ? 1e-3 : unit == "s" ? 1e3 : 1
      }
      print value
    }' "$work/bench.json"
}

# --- quillon-cli against figlet -------------------------------------------------------------
# 2,000 lines of four words, drawn by the same sequence as the in-process 2,000-line benchmark.
awk 'BEGIN {
  split("pixel scroll demo greets raster copper sprite vector plasma tracker intro crack party logo font shade", words, " ")
  seed = 1
  for (line = 0; line < 2000; line++) {
    text = ""
    for (word = 0; word < 4; word++) {
      seed = (seed * 1664525 + 1013904223) % 4294967296
      text = text (word > 0 ? " " : "") words[int(seed / 65536) % 16 + 1]
    }
    print text
  }
}' >"$work/lines.txt"

# timed COMMAND...: "wall cpu" in ms of the fastest of $runs runs, the input from lines.txt.
timed() {
  local best_wall="" best_cpu="" wall cpu
  local TIMEFORMAT='%R %U %S'
  for ((i = 0; i < runs; i++)); do
    if ! { time "$@" <"${lines:-$work/lines.txt}" >/dev/null 2>"$work/stderr"; } 2>"$work/time"; then
      echo "bench.sh: '$*' failed:" >&2
      cat "$work/stderr" >&2
      return 1
    fi
    read -r wall user sys <"$work/time"
    wall=$(awk -v r="$wall" 'BEGIN { printf "%.1f", r * 1000 }')
    cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.1f", (u + s) * 1000 }')
    if [[ -z "$best_wall" ]] || awk -v a="$wall" -v b="$best_wall" 'BEGIN { exit !(a < b) }'; then
      best_wall=$wall
    fi
    if [[ -z "$best_cpu" ]] || awk -v a="$cpu" -v b="$best_cpu" 'BEGIN { exit !(a < b) }'; then
      best_cpu=$cpu
    fi
  done
  echo "$best_wall $best_cpu"
}

echo
echo "== 2,000 lines of 4 words in Standard at width 200, one process each (fastest of $runs)"
cli_times=$(timed "$cli" -f Standard -w 200) || exit 1
read -r cli_wall cli_cpu <<<"$cli_times"
printf '  quillon-cli -f Standard -w 200   %9.1f ms wall %9.1f ms CPU\n' "$cli_wall" "$cli_cpu"
have_figlet=0
if command -v figlet >/dev/null; then
  have_figlet=1
  figlet_times=$(timed figlet -f standard -w 200) || exit 1
  read -r figlet_wall figlet_cpu <<<"$figlet_times"
  printf '  figlet -f standard -w 200        %9.1f ms wall %9.1f ms CPU\n' "$figlet_wall" "$figlet_cpu"
  ratio_wall=$(awk -v f="$figlet_wall" -v q="$cli_wall" 'BEGIN { printf "%.1f", f / (q > 0 ? q : 0.1) }')
  ratio_cpu=$(awk -v f="$figlet_cpu" -v q="$cli_cpu" 'BEGIN { printf "%.1f", f / (q > 0 ? q : 0.1) }')
  echo "  speed-up of quillon-cli over figlet: ${ratio_cpu}x in CPU time, ${ratio_wall}x in wall time"
  # What a process costs before any art: starting it, and starting one that draws a single word.
  # On a virtual machine where creating a process is dear this floor bounds the ratio above.
  printf 'Hi\n' >"$work/hi.txt"
  floor_times=$(lines="$work/hi.txt" timed "$cli" -f Standard) || exit 1
  read -r floor_wall floor_cpu <<<"$floor_times"
  true_times=$(lines="$work/hi.txt" timed /bin/true) || exit 1
  read -r true_wall true_cpu <<<"$true_times"
  printf '  quillon-cli -f Standard Hi        %9.1f ms wall %9.1f ms CPU\n' "$floor_wall" "$floor_cpu"
  printf '  /bin/true                         %9.1f ms wall %9.1f ms CPU\n' "$true_wall" "$true_cpu"
else
  echo "  figlet is not installed ('make deps' installs it): no comparison"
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
  line "quillon-cli vs figlet, 2,000 lines (x faster)" "${ratio_wall}x" "${ratio_cpu}x" ">= 10x" \
    "$(verdict "$ratio_cpu" ">=" 10)"
  line "  process start floor (quillon-cli ... Hi)" "$(duration "$floor_wall")" \
    "$(duration "$floor_cpu")" "" ""
  line "  an empty process (/bin/true)" "$(duration "$true_wall")" "$(duration "$true_cpu")" "" ""
fi
echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
