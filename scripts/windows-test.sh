#!/usr/bin/env bash
# Tries the Windows build under wine on a virtual X display (Xvfb), in a wine prefix of its own:
#   - the installer installs silently: the program, the Start-menu entries, the uninstall entry;
#   - the installed program answers --version and refuses an unknown option;
#   - it lists the COM ports from the registry: COM5, which wine maps to the pseudo-terminal of
#     the Linux kr4-sim, is taken by --port, COM9, which no device backs, is refused with a
#     warning;
#   - over COM5 a login, the live status poll and a configuration read succeed, as kr4-sim's
#     log of the frames it received and answered shows; the window is then captured as
#     docs/main-window-windows.png;
#   - the history is downloaded and "Wykres" opens the temperature chart, captured as
#     docs/history-chart-windows.png; F1 opens the operator's guide with its pictures;
#   - a refused access code shows an error box; a simulator that goes away while the program
#     is logged in shows an error box, and once it is back the program logs in again;
#   - kr4ctl.exe lists COM5, reads the status and the configuration over it (a .kcf identical to
#     the Linux kr4ctl's of the same controller), writes a change with its backup and read-back,
#     and refuses an access code given as an argument without sending anything;
#   - the uninstaller removes what the installer put in place.
# Builds what it needs first (scripts/windows-build.sh, which builds Qt for Windows once).
# Usage: scripts/windows-test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
scripts/install-deps.sh --windows
scripts/windows-build.sh
scripts/build.sh release kr4-sim kr4ctl >/dev/null

build=$repo/build-windows-qt
version=$(sed -n 's/.*kVersion = "\(.*\)";/\1/p' "$build/generated/version.h")
title="Konfigurator KR-4 v $version"
work=$(mktemp -d)
export WINEPREFIX=$work/wine WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko: the program needs neither, and wine would ask to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
installed="$WINEPREFIX/drive_c/Program Files/Konfigurator KR-4"
program='C:\Program Files\Konfigurator KR-4\kr4-configurator.exe'
start_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Konfigurator KR-4"
port_link=$work/kr4-port
sim_log=$work/sim.log
display_pid="" sim_pid="" configurator_pid=""

stop() {
  if [ -n "$1" ]; then
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
  fi
}
cleanup() {
  stop "$configurator_pid"
  stop "$sim_pid"
  wineserver -k 2>/dev/null || true
  stop "$display_pid"
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "$0: $*" >&2
  if [ -f "$sim_log" ]; then
    echo "--- kr4-sim's log:" >&2
    tail -n 40 "$sim_log" >&2
  fi
  exit 1
}

# The window whose title is exactly $1, waiting up to $2 seconds for it to appear.
window_named() {
  local tries=$(($2 * 5))
  for _ in $(seq "$tries"); do
    if xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 | grep .; then
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# Every byte kr4-sim received (<-) or wrote (->), in order, as one line of hex pairs: a frame
# may reach the log in pieces.
line_bytes() {
  echo " $(sed -n "s/^$1 //p" "$sim_log" | tr '\n' ' ' | tr -s ' ')"
}

# Waits up to $3 seconds for the hex bytes $2 among those kr4-sim received (<-) or wrote (->),
# as $1 says.
wait_for_bytes() {
  for _ in $(seq $(($3 * 5))); do
    [[ "$(line_bytes "$1")" == *" $2 "* ]] && return 0
    sleep 0.2
  done
  return 1
}

# Waits up to $2 seconds for the simulator to have received the hex bytes $1.
wait_for_request() { wait_for_bytes '<-' "$1" "$2"; }

start_simulator() {
  : >"$sim_log"
  "$repo/build-release/kr4-sim" --verbose --link "$port_link" "$@" >"$work/sim.out" 2>"$sim_log" &
  sim_pid=$!
  for _ in $(seq 50); do
    [ -s "$work/sim.out" ] && return 0
    sleep 0.1
  done
  fail "kr4-sim did not start"
}

# Started in its own folder, so only qt.conf there leads Qt to its Polish texts (from the
# repository's folder wine would reach the build machine's Qt through drive Z:).
start_configurator() {
  (cd "$installed" && exec wine "$program" "$@") >"$work/configurator.out" 2>&1 &
  configurator_pid=$!
}

stop_configurator() {
  stop "$configurator_pid"
  configurator_pid=""
  # The wine process goes at once; its window a moment later.
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
}

# Closes the window titled $1 with the key $2: by default Return, a message box's default
# button.
close_box() {
  local box
  box=$(window_named "$1" 10) || fail "no \"$1\" box"
  xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
  xdotool key --clearmodifiers "${2:-Return}"
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  fail "the \"$1\" box did not close"
}

# Captures the window titled $1 as $2.
capture_window() {
  local window
  window=$(window_named "$1" 5) || fail "no \"$1\" window to capture"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
  echo "wrote $2 (${WIDTH}x${HEIGHT})"
}

echo "== a display and a wine prefix"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
display_pid=$!
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
wineboot --init >"$work/wineboot.log" 2>&1
# Debian's wine 8 does not look in /usr/share/wine/fonts, where fonts-wine puts Tahoma, the
# Windows dialog font; without it Qt's text in line edits is not drawn at all.
cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
# Without a window manager wine draws the windows' frames and title bars itself.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
# COM5 is the simulator's pseudo-terminal, through a link that outlives a restart of it.
wine reg add 'HKLM\Software\Wine\Ports' /v COM5 /d "$port_link" /f >/dev/null 2>&1
wineserver -k 2>/dev/null || true
wineserver -w

echo "== silent installation"
wine "$build/kr4-configurator-setup.exe" /S >"$work/setup.out" 2>&1 || fail "the installer failed"
for file in kr4-configurator.exe kr4ctl.exe kr4-sim.exe qt.conf translations/qtbase_pl.qm uninstall.exe \
  instrukcja/instrukcja.md instrukcja/main-window.png instrukcja/history-chart.png; do
  [ -f "$installed/$file" ] || fail "the installer did not put $file in place"
done
for file in kr4-configurator.exe kr4ctl.exe; do
  cmp -s "$build/$file" "$installed/$file" || fail "the installed $file differs from the build"
done
for entry in "Konfigurator KR-4.lnk" "Odinstaluj.lnk"; do
  [ -f "$start_menu/$entry" ] || fail "no Start-menu entry $entry"
done
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\kr4-configurator'
wine reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | grep -q "$version" ||
  fail "no uninstall entry for version $version"
echo "installed into C:\\Program Files\\Konfigurator KR-4, with two Start-menu entries"

echo "== icons and version resources"
# Explorer shows the icon and, under Properties, the version of each program.
for file in kr4-configurator.exe kr4ctl.exe kr4-sim.exe; do
  resources=$(wrestool -l "$build/$file")
  for kind in group_icon version; do
    grep -q "type=$kind" <<<"$resources" || fail "$file has no $kind resource"
  done
done
echo "kr4-configurator.exe, kr4ctl.exe and kr4-sim.exe: an icon and a version resource each"

echo "== command line"
shown=$(wine "$program" --version 2>/dev/null | tr -d '\r')
[ "$shown" = "kr4-configurator $version" ] || fail "--version shows \"$shown\""
status=0
wine "$program" --colour >/dev/null 2>"$work/refused.err" || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ends with $status, not 2"
grep -q 'Nieznana opcja: colour' "$work/refused.err" || fail "an unknown option is not named"
echo "--version: $shown; an unknown option: exit code 2"
wine "$installed/kr4-sim.exe" --help 2>/dev/null | grep -q -- '--port NAME' || fail "the installed kr4-sim.exe does not run"
echo "kr4-sim.exe --help: runs"

echo "== the port list"
wine reg query 'HKLM\HARDWARE\DEVICEMAP\SERIALCOMM' >"$work/serialcomm.txt" 2>&1
grep -q 'COM5' "$work/serialcomm.txt" || fail "wine does not list COM5: $(cat "$work/serialcomm.txt")"
start_configurator --port COM9
window_named "$title" 60 >/dev/null || fail "the main window did not appear"
close_box "Uwaga"
stop_configurator
echo "--port COM9 (not in the registry): the warning \"Uwaga\""
if grep -q 'tłumaczenia' "$work/configurator.out"; then
  fail "the program did not find Qt's Polish texts: $(cat "$work/configurator.out")"
fi
echo "Qt's Polish texts found through qt.conf"

# The keys reach the main window as an operator's would. The window starts with the focus on
# "COM ?"; three tabs lead from there to POŁĄCZ (past the port list and the access code), and
# three from ROZŁĄCZ, which has the focus once logged in, to the read arrow (past the two state
# fields).
press_in_main_window() {
  local main
  main=$(window_named "$title" 5) || fail "the main window is gone"
  xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers --delay 150 "$@"
}

# Starts the program on COM5 and waits for its window; COM5 must be on the list.
start_on_com5() {
  start_configurator --port COM5
  window_named "$title" 60 >/dev/null || fail "the main window did not appear"
  sleep 2 # the first paint, and the start port chosen
  if window_named "Uwaga" 1 >/dev/null; then
    fail "COM5 is not on the program's port list"
  fi
}

echo "== a session over COM5"
start_simulator
start_on_com5
echo "--port COM5 (in the registry): taken without a warning"
press_in_main_window Tab Tab Tab space
login=$(printf '4D 01 04 35 38 31 36 %02X' $(((0x4D + 0x01 + 0x04 + 0x35 + 0x38 + 0x31 + 0x36) & 0xFF)))
wait_for_request "$login" 15 || fail "the simulator received no login with the access code 5816"
wait_for_bytes '->' "6D 01 02 54" 5 || fail "the simulator did not accept the login"
echo "login: the access code went out and was accepted"
# The status poll runs only while logged in, every 1.5 s.
for _ in $(seq 50); do
  [ "$(line_bytes '<-' | grep -o ' 4D 50 ' | wc -l)" -ge 2 ] && break
  sleep 0.2
done
polls=$(line_bytes '<-' | grep -o ' 4D 50 ' | wc -l)
[ "$polls" -ge 2 ] || fail "no live status poll after the login ($polls status requests)"
[[ "$(line_bytes '->')" == *" 6D 50 "* ]] || fail "no status reply reached the line"
echo "live status: $polls status requests answered"

echo "== the history and its chart"
# ROZŁĄCZ has the focus once logged in; START is the 34th control Tab reaches from there.
press_in_main_window $(printf 'Tab %.0s' $(seq 34)) space
wait_for_request "4D 49 01 68" 15 || fail "START sent no history request"
wait_for_bytes '->' "6D 46" 20 || fail "the history download did not reach its end"
sleep 1
echo "history: downloaded to its end"
# Each entry puts the focus into the history view; "Wykres" is three tabs on from there, past
# START and "Zapisz do pliku" (STOP is off once the log has ended).
press_in_main_window Tab Tab Tab space
window_named "Wykres temperatury" 15 >/dev/null || fail "\"Wykres\" opened no chart window"
sleep 2
capture_window "Wykres temperatury" docs/history-chart-windows.png
chart_colours=$(convert docs/history-chart-windows.png -format %k info:)
[ "$chart_colours" -ge 50 ] || fail "the chart window looks empty ($chart_colours colours)"
close_box "Wykres temperatury" Escape
echo "the chart window: drawn ($chart_colours colours)"

echo "== F1: the operator's guide"
press_in_main_window F1
window_named "Instrukcja obsługi" 15 >/dev/null || fail "F1 opened no guide"
sleep 2
capture_window "Instrukcja obsługi" "$work/guide.png"
guide_colours=$(convert "$work/guide.png" -format %k info:)
# Text alone is a few shades of grey; the main window's picture at the guide's top brings many.
[ "$guide_colours" -ge 200 ] || fail "the guide shows no picture ($guide_colours colours)"
close_box "Instrukcja obsługi" Escape
echo "the guide: shown with its pictures ($guide_colours colours)"

# "Dane → Odczyt" through the menus' mnemonics, wherever the focus is.
press_in_main_window alt+d o
wait_for_request "4D 2A 01 47" 60 || fail "the configuration read did not reach its last parameter"
sleep 1
for code in $(seq 4 2 42); do
  hex=$(printf '%02X' "$code")
  [[ "$(line_bytes '<-')" == *" 4D $hex 01 47 "* ]] || fail "no read request for parameter $hex"
  [[ "$(line_bytes '->')" == *" 6D $hex "* ]] || fail "no reply for parameter $hex"
done
if window_named "Błąd" 1 >/dev/null; then
  fail "the configuration read showed an error"
fi
echo "configuration read: all 20 parameters requested and answered, no error shown"

sleep 6 # a few status polls after the read, so the live values show
capture_window "$title" docs/main-window-windows.png

echo "== the line goes away"
# The port's failure is reported at once; an unanswered request would take four waits of 1 s.
stopped=$(date +%s%N)
stop "$sim_pid"
sim_pid=""
window_named "Błąd" 10 >/dev/null || fail "no error box after the simulator stopped"
after=$((($(date +%s%N) - stopped) / 1000000))
[ "$after" -lt 2500 ] || fail "the error box came $after ms after the simulator stopped: not the lost port"
close_box "Błąd"
echo "the simulator stopped: the error box after $after ms"
stop_configurator

echo "== a refused access code"
start_simulator --refuse-password
start_on_com5
press_in_main_window Tab Tab Tab space
close_box "Błąd"
[[ "$(line_bytes '->')" == *" 6D 01 02 4E "* ]] || fail "the simulator did not refuse the login"
echo "the login refused: the error box"
stop_configurator
stop "$sim_pid"
sim_pid=""

echo "== kr4ctl.exe over COM5"
kr4ctl='C:\Program Files\Konfigurator KR-4\kr4ctl.exe'
# Runs the installed kr4ctl.exe with the access code in KR4_CODE, as a script would; its output
# goes to $work/kr4ctl.out and its exit code to $kr4ctl_status.
run_kr4ctl() {
  kr4ctl_status=0
  KR4_CODE=5816 wine "$kr4ctl" "$@" >"$work/kr4ctl.out" 2>&1 || kr4ctl_status=$?
  tr -d '\r' <"$work/kr4ctl.out" >"$work/kr4ctl.txt"
}
run_kr4ctl --version
[ "$(cat "$work/kr4ctl.txt")" = "kr4ctl $version" ] || fail "kr4ctl.exe --version shows \"$(cat "$work/kr4ctl.txt")\""
start_simulator
run_kr4ctl ports
grep -q '^COM5' "$work/kr4ctl.txt" || fail "kr4ctl.exe ports does not list COM5: $(cat "$work/kr4ctl.txt")"
run_kr4ctl status --port COM5
[ "$kr4ctl_status" -eq 0 ] || fail "kr4ctl.exe status ended with $kr4ctl_status: $(cat "$work/kr4ctl.txt")"
grep -q '^Oprogramowanie: KR-4 v 2.0$' "$work/kr4ctl.txt" || fail "kr4ctl.exe status: $(cat "$work/kr4ctl.txt")"
echo "kr4ctl.exe ports lists COM5; status over it: $(grep -c . "$work/kr4ctl.txt") lines"
run_kr4ctl watch --port COM5 --seconds 5
[ "$kr4ctl_status" -eq 0 ] || fail "kr4ctl.exe watch ended with $kr4ctl_status: $(cat "$work/kr4ctl.txt")"
watched=$(grep -c ' Zasilanie 230V ' "$work/kr4ctl.txt" || true)
[ "$watched" -ge 2 ] || fail "kr4ctl.exe watch: $(cat "$work/kr4ctl.txt")"
echo "kr4ctl.exe watch over COM5: $watched status replies in 5 s, then the end"
run_kr4ctl read --port COM5 --output 'C:\windows\temp\site.kcf'
[ "$kr4ctl_status" -eq 0 ] || fail "kr4ctl.exe read ended with $kr4ctl_status: $(cat "$work/kr4ctl.txt")"
windows_kcf="$WINEPREFIX/drive_c/windows/temp/site.kcf"
stop "$sim_pid"
# The Linux kr4ctl reads the same controller straight from its pseudo-terminal.
start_simulator
KR4_CODE=5816 "$repo/build-release/kr4ctl" read --port "$port_link" --output "$work/linux.kcf" >/dev/null ||
  fail "the Linux kr4ctl could not read the simulator"
cmp -s "$windows_kcf" "$work/linux.kcf" || fail "kr4ctl.exe's .kcf differs from the Linux kr4ctl's"
echo "kr4ctl.exe read: $(stat -c %s "$windows_kcf") bytes, identical to the Linux kr4ctl's"
run_kr4ctl write 'C:\windows\temp\site.kcf' --port COM5 --set tel1=600100200 --yes
[ "$kr4ctl_status" -eq 0 ] || fail "kr4ctl.exe write ended with $kr4ctl_status: $(cat "$work/kr4ctl.txt")"
grep -q '^Zapis sprawdzony: 20 parametrów zgodnych$' "$work/kr4ctl.txt" || fail "kr4ctl.exe write: $(cat "$work/kr4ctl.txt")"
backup=$(sed -n 's/^Kopia zapasowa: //p' "$work/kr4ctl.txt")
[ -n "$backup" ] || fail "kr4ctl.exe write named no backup"
[ -f "$(winepath -u "$backup")" ] || fail "kr4ctl.exe's backup $backup is not there"
echo "kr4ctl.exe write --set tel1=600100200: read back, backup $backup"
received_before=$(line_bytes '<-')
kr4ctl_status=0
wine "$kr4ctl" status --port COM5 5816 >"$work/kr4ctl.out" 2>&1 || kr4ctl_status=$?
[ "$kr4ctl_status" -eq 2 ] || fail "a code given as an argument ended with $kr4ctl_status, not 2"
grep -q 'Kodu dostępu nie podaje się w wierszu poleceń' "$work/kr4ctl.out" || fail "the refusal does not say why"
sleep 1
[ "$(line_bytes '<-')" = "$received_before" ] || fail "a refused kr4ctl.exe call sent bytes to the controller"
echo "a code given as an argument: exit code 2, nothing sent"
stop "$sim_pid"
sim_pid=""

echo "== uninstallation"
wine "$installed/uninstall.exe" /S >/dev/null 2>&1 || fail "the uninstaller failed"
# The uninstaller runs on from a copy of itself, so its end is waited for.
for _ in $(seq 100); do
  [ ! -e "$installed" ] && [ ! -e "$start_menu" ] && break
  sleep 0.2
done
[ ! -e "$installed" ] || fail "the uninstaller left $(ls "$installed")"
[ ! -e "$start_menu" ] || fail "the uninstaller left the Start-menu entries"
if wine reg query "$uninstall_key" >/dev/null 2>&1; then
  fail "the uninstaller left its registry entry"
fi
echo "uninstalled: the folder, the Start-menu entries and the uninstall entry are gone"
echo "Windows test: ok"
