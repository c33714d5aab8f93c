#!/usr/bin/env bash
# Builds the static, release, minimal Qt for Windows (mingw-w64) that scripts/windows-build.sh
# links the configurator against: Core, Gui, Widgets and PrintSupport, the Windows platform
# plugin and the Windows styles, from Debian's source of the same Qt version as the host's, with
# the host Qt's moc, rcc and uic as its tools. Installs into a cache folder outside the repository;
# a later run finds the finished cache and does nothing.
# Usage: scripts/windows-qt.sh      (cache: $KR4_WINDOWS_QT, default ~/.cache/kr4-windows-qt)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cache=${KR4_WINDOWS_QT:-${XDG_CACHE_HOME:-$HOME/.cache}/kr4-windows-qt}
prefix=$cache/qt
complete=$prefix/kr4-complete

"$repo/scripts/install-deps.sh" --windows
version=$(dpkg-query -W -f '${source:Version}' qt6-base-dev)
if [ -f "$complete" ] && [ "$(cat "$complete")" = "qt6-base $version" ]; then
  echo "Qt for Windows ($version) is ready in $prefix"
  exit 0
fi
mkdir -p "$cache"
log=$cache/build.log
echo "Building Qt $version for Windows into $prefix; the full output goes to $log"
started=$(date +%s)

# The source comes from the mirror the host's Qt came from, through an apt configuration of its
# own in the cache: the system's sources, lists and archives stay as they are.
mirror=$(apt-cache policy qt6-base-dev | sed -n '/^ \*\*\* /{n;p}' | awk '{print $2, $3}')
read -r mirror_uri mirror_suite <<<"$mirror"
case "$mirror_uri" in
  http://* | https://*) ;;
  *)
    echo "$0: cannot tell which mirror qt6-base-dev came from (\"$mirror\")" >&2
    exit 1
    ;;
esac
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$cache/source"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
signed_by=""
[ -f "$keyring" ] && signed_by="[signed-by=$keyring] "
echo "deb-src $signed_by$mirror_uri ${mirror_suite%%/*} ${mirror_suite#*/}" >"$apt_dir/sources.list"
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir" -o Dir::Cache::pkgcache=
  -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User=root
)
apt-get "${apt_options[@]}" update >>"$log"
(cd "$cache/source" && apt-get "${apt_options[@]}" source --download-only "qt6-base=$version" >>"$log")

# Debian's patches are left out: they fit the Linux build and packaging.
source_dir=$cache/source/qtbase-everywhere-src-${version%%+*}
if [ ! -d "$source_dir" ]; then
  tar -xJf "$cache"/source/qt6-base_"${version%-*}".orig.tar.xz -C "$cache/source"
fi

# Only what the program uses: no networking, SQL, XML, D-Bus, OpenGL or Vulkan, no tests and
# no examples. No tablet input either: Debian's source leaves out the Wintab header it needs.
# The C and C++ runtimes are linked in, so the program is one .exe.
build_dir=$cache/build-qtbase
toolchain=$cache/mingw-w64-x86_64.cmake
cp "$repo/cmake/mingw-w64-x86_64.cmake" "$toolchain"
cmake -S "$source_dir" -B "$build_dir" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_static_runtime=ON \
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no \
  -DFEATURE_vulkan=OFF -DFEATURE_freetype=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
  -DFEATURE_tabletevent=OFF >>"$log"
# At the lowest priority and on two jobs, so the machine's other builds keep going.
nice -n 19 cmake --build "$build_dir" --parallel 2 >>"$log"
cmake --install "$build_dir" >>"$log"
# The program needs only what is installed; the build tree takes about 2 GB.
rm -rf "$build_dir" "$source_dir"

# Qt's Polish texts: the catalogue of the host's own Qt, which is the same for every platform.
mkdir -p "$prefix/translations"
cp /usr/share/qt6/translations/qtbase_pl.qm "$prefix/translations/"

echo "qt6-base $version" >"$complete"
elapsed=$(($(date +%s) - started))
echo "Qt for Windows built in $((elapsed / 60)) min $((elapsed % 60)) s" | tee -a "$log"
