#!/usr/bin/env bash
# Builds the Qt-free core, the simulator and their tests with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them; any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh sanitizers
ctest --preset sanitizers
