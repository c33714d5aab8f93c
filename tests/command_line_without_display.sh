#!/usr/bin/env bash
# The configurator's command line with no display at all: --help, --version and a wrong option
# are answered before the application, which needs a display, is made.
# Arguments: the program and its version.
set -u
program=$1
version=$2
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY
output=$(mktemp -d)
trap 'rm -rf "$output"' EXIT
failed=0

# expect STATUS STREAM FIRST_LINE ARGUMENT...: the exit code, the first line of the stream that
# speaks (stdout or stderr), and nothing on the other one.
expect() {
  local status=$1 stream=$2 first_line=$3
  shift 3
  local got=0
  "$program" "$@" >"$output/stdout" 2>"$output/stderr" || got=$?
  local silent=stderr
  [ "$stream" = stderr ] && silent=stdout
  local shown
  shown=$(head -n 1 "$output/$stream")
  if [ "$got" -ne "$status" ]; then
    echo "$*: exit code $got, not $status; stderr: $(cat "$output/stderr")" >&2
    failed=1
  elif [ "$shown" != "$first_line" ]; then
    echo "$*: $stream begins \"$shown\", not \"$first_line\"" >&2
    failed=1
  elif [ -s "$output/$silent" ]; then
    echo "$*: $silent is not empty: $(cat "$output/$silent")" >&2
    failed=1
  else
    echo "$*: exit code $got, $stream \"$shown\""
  fi
}

expect 0 stdout "Użycie: kr4-configurator [opcje]" --help
expect 0 stdout "kr4-configurator $version" --version
expect 0 stdout "kr4-configurator $version" -platform xcb --version
expect 2 stderr "Nieznana opcja: colour" --colour
exit $failed
