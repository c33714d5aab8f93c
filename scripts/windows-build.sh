#!/usr/bin/env bash
# Builds the Windows program and its installer with mingw-w64: kr4-configurator.exe, linked
# statically against the Qt of scripts/windows-qt.sh (built first when its cache is missing),
# kr4ctl.exe, kr4-sim.exe, and the NSIS installer kr4-configurator-setup.exe. All of it lands in
# build-windows-qt/: the programs, qt.conf and translations/qtbase_pl.qm beside them (Qt's
# Polish texts), instrukcja/ (the operator's guide and its pictures), and the installer.
# Usage: scripts/windows-build.sh      (Qt's cache: $KR4_WINDOWS_QT, as scripts/windows-qt.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-2}
export KR4_WINDOWS_QT=${KR4_WINDOWS_QT:-${XDG_CACHE_HOME:-$HOME/.cache}/kr4-windows-qt}

scripts/windows-qt.sh
started=$(date +%s)
scripts/build.sh windows

build=build-windows-qt
version=$(sed -n 's/.*kVersion = "\(.*\)";/\1/p' "$build/generated/version.h")
# Qt finds its translations through qt.conf beside the program.
printf '[Paths]\nPrefix=.\nTranslations=translations\n' >"$build/qt.conf"
mkdir -p "$build/translations"
cp "$KR4_WINDOWS_QT/qt/translations/qtbase_pl.qm" "$build/translations/"
# The operator's guide and the pictures it shows, as the Debian package carries them.
rm -rf "$build/instrukcja"
mkdir -p "$build/instrukcja"
cp docs/instrukcja.md "$build/instrukcja/"
for picture in $(grep -o '([a-z0-9-]*\.png)' docs/instrukcja.md | tr -d '()' | sort -u); do
  cp "docs/$picture" "$build/instrukcja/"
done
# The Start-menu entry's and the installer's icon, from the icon drawn for every size.
convert packaging/icons/kr4-configurator-{16,32,48,64,128,256}.png "$build/kr4-configurator.ico"
makensis -V2 -DVERSION="$version" -DSTAGE="$(pwd)/$build" -DOUTFILE="$(pwd)/$build/kr4-configurator-setup.exe" \
  packaging/windows/kr4-configurator.nsi

elapsed=$(($(date +%s) - started))
echo "Windows build ($elapsed s):"
for file in kr4-configurator.exe kr4ctl.exe kr4-sim.exe kr4-configurator-setup.exe; do
  echo "  $build/$file: $(stat -c %s "$build/$file") bytes"
done
