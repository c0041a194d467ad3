#!/usr/bin/env bash
# Writes quillon-cli's manual page from its --help text, so that the two always agree.
#   make_man_page.sh QUILLON_CLI VERSION OUT.1
set -euo pipefail
cli="$1"
version="$2"
out="$3"

"$cli" --help | awk -v version="$version" '
  function roff(line) {
    gsub(/\\/, "\\e", line)
    gsub(/-/, "\\-", line)
    if (line ~ /^[.'\'']/) line = "\\&" line
    return line
  }
  BEGIN {
    print ".TH QUILLON-CLI 1 \"\" \"quillon-cli " version "\" \"User Commands\""
    print ".SH NAME"
    print "quillon-cli \\- ASCII art from FIGlet and TOIlet fonts, with figlet'\''s options"
  }
  NR == 1 {
    sub(/^Usage: /, "")
    print ".SH SYNOPSIS"
    print roff($0)
    print ".SH DESCRIPTION"
    print ".nf"
    next
  }
  /^[^ ]/ && prev == "" && NR > 2 {
    print ".fi"
    print ".SH " toupper($0)
    print ".nf"
    prev = $0
    next
  }
  { print roff($0); prev = $0 }
  END { print ".fi" }
' >"$out.tmp"
mv "$out.tmp" "$out"
