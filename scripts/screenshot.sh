#!/bin/sh
# Pictures of the real program's main window for the guides in docs/: at 100 % and 200 % scale, and at
# 150 % on a 1920 x 1080 screen, where it scrolls:
#   docs/main-window.png, docs/main-window-200.png and docs/main-window-150.png
# the window as a dark desktop palette shows it, logged in to the simulated controller with a
# history downloaded, and the windows of a write's safety net, taken by the window tests:
#   docs/main-window-dark.png, docs/differences-window.png and docs/backups-window.png
# and the chart, traffic log and live status windows after a history download:
#   docs/history-chart.png, docs/traffic-log.png and docs/live-status.png
# Usage: scripts/screenshot.sh [build-dir]   (default: build/; configured and built as needed)
# Runs the program on a virtual X display (Xvfb), so it works on a machine without a screen.
set -eu

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$repo/build"}
docs="$repo/docs"

# Xvfb to run on, ImageMagick's import to capture, xwininfo to see the window appear, and a
# font with the Polish letters.
needed=""
for package in xvfb xauth imagemagick x11-utils fonts-dejavu-core; do
  dpkg -s "$package" >/dev/null 2>&1 || needed="$needed $package"
done
if [ -n "$needed" ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo apt-get update
  # shellcheck disable=SC2086  # one word per package
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y $needed
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
fi
ninja -C "$build" kr4-configurator kr4_ui_tests kr4-screenshots
program="$build/kr4-configurator"
# The main window's title carries the version the program reports.
title="Konfigurator KR-4 v $(QT_QPA_PLATFORM=offscreen "$program" --version | sed 's/^kr4-configurator //')"
mkdir -p "$docs"

# Runs the program at one scale on a fresh display and captures the whole screen, trimmed to
# the window (the bare display around it is black).
capture() {
  scale=$1
  screen=$2
  output=$3
  xvfb-run --auto-servernum --server-args="-screen 0 ${screen}x24 -br" sh -s "$program" "$scale" "$output" "$title" <<'INNER'
program=$1 scale=$2 output=$3 title=$4
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$program" &
pid=$!
tries=0
until xwininfo -root -tree | grep -q "\"$title\""; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$pid" 2>/dev/null; then
    echo "the main window did not appear" >&2
    kill "$pid" 2>/dev/null
    exit 1
  fi
  sleep 0.2
done
sleep 1  # let the first paint finish
import -window root "$output"
kill "$pid"
wait "$pid" 2>/dev/null || true
INNER
  convert "$output" -trim +repage "$output"
  echo "wrote $output ($(identify -format '%wx%h' "$output"))"
}

capture 1 1280x1024 "$docs/main-window.png"
capture 2 2560x2048 "$docs/main-window-200.png"
capture 1.5 1920x1080 "$docs/main-window-150.png"

# A desktop's dark palette reaches the program through the desktop's own Qt theme, which a
# bare X display lacks; the window test that applies a dark palette takes the picture.
# Its offscreen screen is as large as the 100 % picture's, so the window is as wide.
shots=$(mktemp -d)
echo '{"screens": [{"name": "1280x1024", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96}]}' \
  >"$shots/screen.json"
KR4_LAYOUT_SHOTS="$shots" QT_QPA_PLATFORM="offscreen:configfile=$shots/screen.json" "$build/tests/kr4_ui_tests" \
  --gtest_filter=DarkPaletteTest.TheHistoryViewKeepsItsWhitePageSoItsColoursRead >/dev/null
cp "$shots/main-window-dark.png" "$docs/main-window-dark.png"
rm -r "$shots"
echo "wrote $docs/main-window-dark.png ($(identify -format '%wx%h' "$docs/main-window-dark.png"))"

# The differences and the backups windows as their layout test fills them, on the same kind of
# display.
shots=$(mktemp -d)
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -br" \
  env QT_QPA_PLATFORM=xcb KR4_LAYOUT_SHOTS="$shots" "$build/tests/kr4_ui_tests" \
  --gtest_filter='SafetyWindowsLayout.*'
for name in differences-window backups-window; do
  cp "$shots/$name.png" "$docs/$name.png"
  echo "wrote $docs/$name.png ($(identify -format '%wx%h' "$docs/$name.png"))"
done
rm -rf "$shots"

# The chart, traffic log and live status windows, after a login, a configuration read and a history
# download against the simulated controller in process.
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -br" \
  env QT_QPA_PLATFORM=xcb "$build/tests/kr4-screenshots" "$docs"
