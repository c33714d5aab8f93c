#!/usr/bin/env bash
# Builds the Qt-free core, the simulator (its core and kr4-sim on a COM port) and the Windows
# port-list reader with the mingw-w64 cross compiler.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh windows-cross
echo "Windows cross-compile: ok"
