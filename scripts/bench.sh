#!/usr/bin/env bash
# Benchmarks the configurator against the wire: builds kr4-bench and kr4-sim (RelWithDebInfo,
# in build-bench/) and times the login, a full configuration read and write, a write with its
# read-back, a history download of 4095 entries and a firmware update of 16381 data bytes, the
# real main window (offscreen) against kr4-sim at 4800 baud on a pseudo-terminal, once with
# each byte handed over as it crosses the line and once through a USB adapter (62-byte groups,
# 16 ms latency timer), and in each of the two the same login, read and write by kr4-bench-floor,
# the least client without Qt, as the floor the window is held to; also kr4ctl's read and write
# of one controller, timed from start to exit against the floor doing the same as a process,
# and its write of 4 controllers at once against its write of one. Puts the table, with the
# machine it was taken on, into bench/README.md and prints it.
# Takes about nine minutes besides the build; ./test.sh does not run it.
# Fails, printing the table with the failures and leaving bench/README.md as it was, when an
# operation does not do what it should.
#
# Usage: scripts/bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then
  echo "Usage: $0   (no options: bench/README.md always gets the full benchmark)" >&2
  exit 2
fi
scripts/install-deps.sh
scripts/build.sh bench

page=$(mktemp)
readme=$(mktemp)
trap 'rm -f "$page" "$readme"' EXIT
# The offscreen platform warns each time a window opens that it cannot pass on size hints.
status=0
QT_QPA_PLATFORM=offscreen build-bench/bench/kr4-bench >"$page" 2> >(grep -v 'propagateSizeHints' >&2) || status=$?
if [ "$status" -ne 0 ]; then
  cat "$page"
  echo "$0: kr4-bench failed (see above); bench/README.md is left as it was" >&2
  exit "$status"
fi

# The table replaces whatever stands between the two marker lines.
begin='<!-- benchmark: written by scripts/bench.sh -->'
end='<!-- end of benchmark -->'
grep -qxF "$begin" bench/README.md && grep -qxF "$end" bench/README.md || {
  echo "$0: bench/README.md lacks the benchmark markers" >&2
  exit 1
}
awk -v begin="$begin" -v end="$end" -v page="$page" '
  $0 == begin { print; while ((getline line < page) > 0) print line; skipping = 1; next }
  $0 == end { skipping = 0 }
  !skipping { print }
' bench/README.md >"$readme"
cat "$readme" >bench/README.md
cat "$page"
