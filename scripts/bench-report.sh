#!/usr/bin/env bash
# scripts/bench-report.sh machine
#   one line naming this machine: processor, cores, memory, system, and its load right now.
# scripts/bench-report.sh report DIR
#   docs/performance.md as Markdown on standard output, from what `make bench` left in DIR: the
#   machine line (machine.txt) and the output of each part (native.txt, browser.txt, desktop.txt).
set -euo pipefail
export LC_ALL=C

machine() {
  local cpu memory
  cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
  memory=$(awk '/^MemTotal:/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo)
  echo "${cpu:-unknown processor}, $(nproc) cores, $memory of memory, $(uname -sr)," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
}

# part TITLE FILE: a section with the part's output as it was printed, or a note that it is missing.
part() {
  echo
  echo "## $1"
  echo
  if [[ -s "$2" ]]; then
    echo '```text'
    cat "$2"
    echo '```'
  else
    echo "Not measured in this run."
  fi
}

report() {
  local dir=$1
  echo "# Performance"
  echo
  echo "Written by \`make bench\` on $(date -u '+%Y-%m-%d at %H:%M UTC'); run it again rather than"
  echo "editing this file. Goals are judged on CPU time where the part says so: on a shared"
  echo "machine the wall-clock time also counts the waits for a core."
  echo
  echo "Machine: $(cat "$dir/machine.txt" 2>/dev/null || echo unknown)."
  part "Engine, generation and the command line (\`scripts/bench.sh\`)" "$dir/native.txt"
  part "The interface in Chromium (\`make ui-bench\`)" "$dir/browser.txt"
  part "The desktop window (\`make host-bench\`)" "$dir/desktop.txt"
}

case "${1:-}" in
  machine) machine ;;
  report) report "${2:?usage: scripts/bench-report.sh report DIR}" ;;
  *)
    echo "usage: scripts/bench-report.sh machine | report DIR" >&2
    exit 2
    ;;
esac
