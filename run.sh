#!/usr/bin/env bash
# Builds the configurator (Release) and runs it against the simulated controller on a
# pseudo-terminal, with the simulator's port chosen. The simulator stops when the
# configurator's window is closed.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh release kr4-configurator kr4-sim

port_file=$(mktemp)
build-release/kr4-sim "$@" >"$port_file" &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; rm -f "$port_file"' EXIT
for _ in $(seq 50); do
  [ -s "$port_file" ] && break
  sleep 0.1
done
port=$(head -n 1 "$port_file")
if [ -z "$port" ]; then
  echo "Symulator KR-4 nie uruchomił się." >&2
  exit 1
fi
echo "Symulator KR-4 na porcie: $port"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Brak ekranu: okno działa w Xvfb."
  xvfb-run -a build-release/kr4-configurator --port "$port"
else
  build-release/kr4-configurator --port "$port"
fi
