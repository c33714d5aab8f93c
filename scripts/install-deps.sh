#!/usr/bin/env bash
# Installs the Debian packages that building and running the configurator need; with --test
# also those the tests need (GoogleTest, an ordinary desktop's fonts, the package tools with
# lintian, hardening-check and man for the package check, a window manager and xprop for the
# framed window tests, the Windows cross-compiler, clang for the fuzzers); with --windows also
# those that building Qt and the program for Windows, the installer, and trying them under
# wine need (scripts/windows-*.sh).
# Usage: scripts/install-deps.sh [--test | --windows]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-serialport-dev qt6-translations-l10n
  fonts-dejavu-core xvfb xauth
)
test_packages=(
  googletest libgtest-dev
  fonts-noto-mono fonts-noto-core fonts-liberation2 fonts-urw-base35
  dpkg-dev file lintian devscripts man-db
  poppler-utils
  openbox x11-utils
  g++-mingw-w64-x86-64
  icoutils
  clang libclang-rt-14-dev
)
windows_packages=(
  perl xz-utils qt6-base-dev-tools g++-mingw-w64-x86-64-posix
  nsis imagemagick icoutils
  wine wine64 fonts-wine x11-utils xdotool
)

case "${1:-}" in
  "") ;;
  --test) packages+=("${test_packages[@]}") ;;
  --windows) packages+=("${windows_packages[@]}") ;;
  *)
    echo "Usage: $0 [--test | --windows]" >&2
    exit 2
    ;;
esac
scripts/install-packages.sh "${packages[@]}"
