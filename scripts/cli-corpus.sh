#!/usr/bin/env bash
# scripts/cli-corpus.sh QUILLON_CLI OUT_DIR: runs quillon-cli over a table of cases (every font
# with a short text, every frame, shadow, effect, mood, logo and template, the listings, the
# output formats and some errors) and writes each case's standard output, standard error and
# exit status to OUT_DIR/NAME. Two builds agree when `diff -r` finds their corpora equal:
#   scripts/cli-corpus.sh old/quillon-cli /tmp/before
#   scripts/cli-corpus.sh build/cli/quillon-cli /tmp/after
#   diff -r /tmp/before /tmp/after
# The case list comes from the listings of the program given, so a changed listing shows as a
# difference of its own case and usually of many others.
set -euo pipefail

cli=$(realpath "${1:?usage: scripts/cli-corpus.sh QUILLON_CLI OUT_DIR}")
out=${2:?usage: scripts/cli-corpus.sh QUILLON_CLI OUT_DIR}
rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# run NAME ARG...: one case, from an empty standard input, in a scratch folder (for --output).
run() {
  local name=$1
  shift
  local status=0
  (cd "$scratch" && "$cli" "$@" </dev/null >"$out/$name.out" 2>"$out/$name.err") || status=$?
  echo "$status" >"$out/$name.status"
  local file
  for file in "$scratch"/*; do
    [[ -e "$file" ]] || continue
    sha256sum <"$file" >"$out/$name.file"
    rm -f "$file"
  done
}

# run_input NAME TEXT ARG...: one case with TEXT on standard input.
run_input() {
  local name=$1 text=$2
  shift 2
  local status=0
  printf '%s' "$text" | "$cli" "$@" >"$out/$name.out" 2>"$out/$name.err" || status=$?
  echo "$status" >"$out/$name.status"
}

# The first word of each listing line that is not blank or indented: the ids of the frames and
# moods (fonts are listed one whole id a line, templates indented under their groups).
ids() {
  "$cli" "$@" | awk 'NF && $0 !~ /^[ \t]/ { print $1 }'
}

for listing in help version list-fonts list-borders list-moods list-logos list-templates \
  list-separators list-patterns list-motifs; do
  run "listing-$listing" "--$listing"
done
run listing-filters -F list
run listing-exports -E list
run listing-fonts-query --list-fonts block

while read -r font; do
  run "font-$font" -f "$font" 'Hi! 42'
  run "fontinfo-$font" --font-info "$font"
done < <("$cli" --list-fonts)
run wall --wall Quillon

while read -r border; do
  run "border-$border" -b "$border" --border-chars '123456' --title Hi Hi
done < <(ids --list-borders)

for style in drop long block gradient; do
  for direction in right left both; do
    run "shadow-$style-$direction" --shadow "$style:$direction" Hi
  done
done

for effect in rainbow rainbow=horizontal rainbow=vertical rainbow=diagonal reflection \
  reflection=1 reflection=6 scanlines stretch glitch glitch=5 outline petscii leet leet=3 \
  scroll scroll=20; do
  run "effect-$effect" -e "$effect" --color always 'Hi there'
done
run effects-stacked -e rainbow -e outline -e reflection=2 -e glitch=2 Demo

while read -r mood; do
  run "mood-$mood" --mood "$mood" Demo
done < <(ids --list-moods)

while read -r logo; do
  run "logo-$logo" --logo "$logo" Demo
done < <("$cli" --list-logos | awk -F'  +' 'NF && $0 !~ /^[ \t]/ { print $1 }')

while read -r template; do
  run "template-$template" --template "$template"
  run "template-$template-segment" --template "$template" --segment 1:QUILLON
done < <("$cli" --list-templates | awk '/^ / { print $1 }')

for transform in mirror-h mirror-v symmetric; do
  run "transform-$transform" --transform "$transform" Ab
done
for greets in dots commas lined boxed; do
  run_input "greets-$greets" $'alpha\nbeta gamma\ndelta' --greets "$greets" -w 40
done

for format in txt html ansi; do
  run "format-$format" --format "$format" -e rainbow Hi
done
while read -r theme; do
  [[ -n "$theme" ]] && run "format-ansi-$theme" --format "ansi:$theme" -e rainbow Hi
done < <("$cli" --format ansi:? Hi 2>&1 | grep -o '"[^"]*"' | tr -d '"')
run format-png --format png:1 --output art.png Hi
run output-file --output art.txt -b double Hi

for justify in -c -l -r -x -k -W -S -o -s -p -n -L -R -X -t; do
  run "figlet$justify" "$justify" -w 40 'Hello world again'
done
for mode in -2 -1 0 1 63 128; do
  run "figlet-m$mode" -m "$mode" Hello
done
for info in 0 1 2 3 4 5; do
  run "figlet-I$info" -I "$info"
done
run filters -F crop:flip:flop:border:gay Hi
run export-html -E html Hi
run export-ansi -E ansi -F gay Hi
run_input stdin-lines $'one\ntwo\n\nthree' -f standard
run_input stdin-bad-utf8 $'caf\xc3 \xff ok' -f standard
run layout-h --hlayout fitted --vlayout full --padding 2 'Ab Cd'
run limit --limit 10x2,ascii -b double Hello
run color-depth-8 --color always --color-depth 8 -e rainbow Hi
run color-depth-4 --color always --color-depth 4 -e rainbow Hi

# Errors: each message and status is part of the behaviour.
run error-flag --nonsense
run error-font -f no-such-font Hi
run error-width -w 12px Hi
run error-border -b nope Hi
run error-shadow --shadow drop:up Hi
run error-effect -e sparkle Hi
run error-effect-value -e glitch=9 Hi
run error-mood --mood nope Hi
run error-logo --logo nope Hi
run error-template --template nope
run error-segment --segment 1:x Hi
run error-format --format gif Hi
run error-png --format png Hi
run error-limit --limit 0 Hi
run error-custom -b custom Hi
run error-greets --greets dots -w 5 Hi
run error-composition --composition /nonexistent.json
run error-value -f
echo "$(find "$out" -name '*.status' | wc -l) cases written to $out"
