#!/usr/bin/env bash
# Runs a command on a virtual X screen of the given size (Xvfb, 96 dpi) that a real window
# manager (openbox) manages, so that the command's windows get a frame and a title bar as on
# a desktop. Xvfb and openbox are stopped however the command ends; its exit code is kept.
# Usage: tests/run-with-window-manager.sh WIDTHxHEIGHT COMMAND [ARGUMENT...]
set -euo pipefail

if [[ $# -lt 2 || ! $1 =~ ^[0-9]+x[0-9]+$ ]]; then
  echo "Usage: $0 WIDTHxHEIGHT COMMAND [ARGUMENT...]" >&2
  exit 2
fi
size=$1
shift
for program in Xvfb openbox xprop; do
  if ! command -v "$program" > /dev/null; then
    echo "$program is missing: scripts/install-deps.sh --test installs it" >&2
    exit 1
  fi
done

scratch=$(mktemp -d)
xvfb=""
window_manager=""
stop() {
  for pid in $window_manager $xvfb; do
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
  done
  rm -rf "$scratch"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# Xvfb picks a free display itself and writes its number once it accepts clients.
mkfifo "$scratch/display"
exec {display_pipe}<> "$scratch/display"
Xvfb -displayfd "$display_pipe" -screen 0 "${size}x24" -dpi 96 -nolisten tcp -noreset \
  > "$scratch/xvfb.log" 2>&1 &
xvfb=$!
if ! read -r -t 30 -u "$display_pipe" display; then
  echo "Xvfb did not start:" >&2
  cat "$scratch/xvfb.log" >&2
  exit 1
fi
exec {display_pipe}<&-
export DISPLAY=":$display"

# The window manager has taken the screen once it names its check window and the work area on
# the root window; until then a window would be mapped without a frame.
openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml > "$scratch/openbox.log" 2>&1 &
window_manager=$!
deadline=$((SECONDS + 30))
until xprop -root _NET_SUPPORTING_WM_CHECK _NET_WORKAREA 2> /dev/null |
  grep -c -e '^_NET_SUPPORTING_WM_CHECK(WINDOW): window id' -e '^_NET_WORKAREA(CARDINAL) = ' | grep -qx 2; do
  if ((SECONDS > deadline)) || ! kill -0 "$window_manager" 2> /dev/null; then
    echo "openbox did not take the screen:" >&2
    cat "$scratch/openbox.log" >&2
    exit 1
  fi
  sleep 0.1
done

QT_QPA_PLATFORM=xcb "$@"
