#!/usr/bin/env bash
# Builds everything and runs every test; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --test
scripts/build.sh dev
ctest --preset dev
scripts/test-package.sh
scripts/test-sanitizers.sh
scripts/fuzz.sh 20
scripts/cross-compile-windows.sh
