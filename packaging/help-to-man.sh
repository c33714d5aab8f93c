#!/usr/bin/env bash
# Writes a program's manual page, gzipped, from what the built program prints for --help, so
# the options are written once, in the program. With --commands HEADING, each command listed
# under HEADING gets a part of its own from "PROGRAM COMMAND --help", without the lines every
# command's help shares with the program's (the common options), which the page shows once.
# Usage: packaging/help-to-man.sh [--commands HEADING] pl|en VERSION WHATIS PROGRAM OUTPUT.1.gz
set -euo pipefail
shopt -s inherit_errexit  # a program that fails inside the page's $(...) stops the script

commands_heading=""
if [ "${1:-}" = "--commands" ]; then
  commands_heading=$2
  shift 2
fi
if [ $# -ne 5 ]; then
  echo "Usage: $0 [--commands HEADING] pl|en VERSION WHATIS PROGRAM OUTPUT.1.gz" >&2
  exit 2
fi
language=$1
version=$2
whatis=$3
program=$4
output=$5
name=$(basename "$program")
case "$language" in
  pl) headings=(NAZWA SKŁADNIA OPIS POLECENIA "Polecenia użytkownika") ;;
  en) headings=(NAME SYNOPSIS DESCRIPTION COMMANDS "User Commands") ;;
  *)
    echo "$0: no headings for the language \"$language\"" >&2
    exit 2
    ;;
esac

# roff's special characters in the help's plain text: the backslash, a hyphen (printed as
# the minus of an option), a dot or an apostrophe at the start of a line.
roff_escape='function esc(s) {
  gsub(/\\/, "\\\\e", s)
  gsub(/-/, "\\\\-", s)
  if (s ~ /^[.\047]/) s = "\\&" s
  return s
}'
escape() {
  awk "$roff_escape"'{ print esc($0) }'
}

# The help's first line, "Usage: PROGRAM ARGUMENTS", as a synopsis line: the program bold.
synopsis() {
  head -n 1 | awk "$roff_escape"'{
    sub(/^[^:]*: */, "")
    program = $1
    sub(/^[^ ]* */, "")
    print "\\fB" esc(program) "\\fR " esc($0)
  }'
}

# The rest of the help. A line ending in a colon at the start of the line heads a part; a
# line indented by two spaces is a term and its description, which starts after the first
# two or more spaces, or, where the term has only single spaces after it, in the column of
# the more deeply indented lines that go on with the descriptions of its part; any other
# line is running text, a line after a full stop starting a paragraph.
body() {
  tail -n +2 | awk "$roff_escape"'
    { line[NR] = $0 }
    END {
      part = 0
      for (i = 1; i <= NR; i++) {
        if (line[i] ~ /^[ \t]*$/ || line[i] ~ /^[^ ].*:$/) part++
        part_of[i] = part
        if (line[i] ~ /^   +[^ ]/ && !(part in indent)) {
          match(line[i], /^ +/)
          indent[part] = RLENGTH + 1
        }
      }
      state = "start"
      for (i = 1; i <= NR; i++) {
        text = line[i]
        if (text ~ /^[ \t]*$/) {
          if (state != "start") state = "gap"
        } else if (text ~ /^[^ ].*:$/) {
          print ".SS \"" esc(substr(text, 1, length(text) - 1)) "\""
          state = "start"
        } else if (text ~ /^  [^ ]/) {
          column = match(substr(text, 3), /  +[^ ]/)
          if (column > 0) {
            column += 2 + RLENGTH - 1
          } else if (part_of[i] in indent) {
            column = indent[part_of[i]]
          } else {
            column = length(text) + 1
          }
          term = substr(text, 3, column - 3)
          sub(/ +$/, "", term)
          print ".TP"
          print "\\fB" esc(term) "\\fR"
          if (column <= length(text)) print esc(substr(text, column))
          state = "term"
        } else if (text ~ /^   /) {
          sub(/^ +/, "", text)
          print esc(text)
        } else {
          if (state == "term" || state == "gap" || state == "sentence") print ".PP"
          print esc(text)
          state = text ~ /\.$/ ? "sentence" : "text"
        }
      }
    }'
}

help=$("$program" --help)
page=$(
  echo ".\\\" Made from \"$name --help\" by packaging/help-to-man.sh: the help text is the source."
  echo ".TH $(tr '[:lower:]' '[:upper:]' <<<"$name") 1 \"\" \"$name $version\" \"${headings[4]}\""
  echo ".nh"
  echo ".ad l"
  echo ".SH ${headings[0]}"
  echo "$name \\- $(escape <<<"$whatis")"
  echo ".SH ${headings[1]}"
  synopsis <<<"$help"
  echo ".SH ${headings[2]}"
  body <<<"$help"
  if [ -n "$commands_heading" ]; then
    echo ".SH ${headings[3]}"
    # The first word of each term under the heading, up to the next heading or blank line;
    # options listed there (--version) are no commands.
    commands=$(awk -v heading="$commands_heading" '
      $0 == heading { inside = 1; next }
      inside && (/^[^ ]/ || /^$/) { exit }
      inside && /^  [^ -]/ { print $1 }' <<<"$help")
    mapfile -t program_lines <<<"$help"
    for command in $commands; do
      command_help=$("$program" "$command" --help)
      mapfile -t command_lines <<<"$command_help"
      shared=0
      while [ "$shared" -lt "${#command_lines[@]}" ] && [ "$shared" -lt "${#program_lines[@]}" ] &&
        [ "${command_lines[-1 - shared]}" = "${program_lines[-1 - shared]}" ]; do
        shared=$((shared + 1))
      done
      echo ".SS \"$name $command\""
      echo ".PP"
      own=$(printf '%s\n' "${command_lines[@]:0:${#command_lines[@]}-shared}")
      synopsis <<<"$own"
      echo ".PP"
      body <<<"$own"
    done
  fi
)
mkdir -p "$(dirname "$output")"
gzip -9n <<<"$page" >"$output"
