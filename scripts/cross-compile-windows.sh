#!/usr/bin/env bash
# Builds the Qt-free core, the simulator (its core and kr4-sim on a COM port) and the Windows
# port-list reader with the mingw-w64 cross compiler.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DKR4_WITH_QT=OFF -DKR4_WITH_TESTS=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-windows
echo "Windows cross-compile: ok"
