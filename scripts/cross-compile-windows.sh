#!/usr/bin/env bash
# Builds the Qt-free core, the simulator (its core and kr4-sim on a COM port) and the Windows
# port-list reader with the mingw-w64 cross compiler, and checks kr4-sim.exe's icon and
# version resources.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh windows-cross
# Explorer shows the program's icon and, under Properties, its version.
resources=$(wrestool -l build-windows/kr4-sim.exe)
for kind in group_icon version; do
  grep -q "type=$kind" <<<"$resources" || { echo "$0: kr4-sim.exe has no $kind resource" >&2; exit 1; }
done
echo "Windows cross-compile: ok"
