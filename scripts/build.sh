#!/usr/bin/env bash
# Configures and builds one of the presets in CMakePresets.json: the given targets, or all.
# Usage: scripts/build.sh PRESET [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
  echo "Usage: $0 PRESET [TARGET...]" >&2
  exit 2
fi
preset=$1
shift
cmake --preset "$preset" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build --preset "$preset" --target "$@"
else
  cmake --build --preset "$preset"
fi
