#!/usr/bin/env bash
# Installs the Debian packages that building and running the configurator need; with --test
# also those the tests need (GoogleTest, the package tools, the Windows cross-compiler, clang
# for the fuzzers).
# Usage: scripts/install-deps.sh [--test]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-serialport-dev qt6-charts-dev libqt6opengl6-dev libgl-dev qt6-translations-l10n
  fonts-dejavu-core xvfb xauth
)
test_packages=(
  googletest libgtest-dev
  dpkg-dev file
  poppler-utils
  g++-mingw-w64-x86-64
  clang libclang-rt-14-dev
)

case "${1:-}" in
  "") ;;
  --test) packages+=("${test_packages[@]}") ;;
  *)
    echo "Usage: $0 [--test]" >&2
    exit 2
    ;;
esac
scripts/install-packages.sh "${packages[@]}"
