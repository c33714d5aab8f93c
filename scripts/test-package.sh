#!/usr/bin/env bash
# Builds the Release preset and its two Debian packages, kr4-configurator and kr4-sim, lists
# them and runs lintian and hardening-check on them, unpacks both into a scratch root and runs
# the installed programs' command lines and manual pages there (offscreen). Fails on any
# lintian error or warning, when a package lacks a file it should carry or holds one of the
# other's, or when an installed program or page misbehaves.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh release
rm -f build-release/kr4-configurator_*.deb build-release/kr4-sim_*.deb
cpack --preset release >/dev/null
configurator_package=$(echo build-release/kr4-configurator_*.deb)
sim_package=$(echo build-release/kr4-sim_*.deb)
version=$(sed -n 's/.*kVersion = "\(.*\)";/\1/p' build-release/generated/version.h)

fail() {
  echo "$0: $*" >&2
  exit 1
}

# The program's version with the packages' revision after it; the changelog's entry names
# the same version and the same maintainer as the package.
for package in "$configurator_package" "$sim_package"; do
  echo "$package"
  dpkg-deb --field "$package" Version Section Maintainer Depends
  package_version=$(dpkg-deb --field "$package" Version)
  [[ "$package_version" == "$version"-* ]] || fail "$package: version $package_version is not $version-REVISION"
  name=$(dpkg-deb --field "$package" Package)
  changelog=$(dpkg-deb --fsys-tarfile "$package" | tar -xO "./usr/share/doc/$name/changelog.Debian.gz" | gzip -d)
  entry_version=$(dpkg-parsechangelog -l- --show-field Version <<<"$changelog")
  [ "$entry_version" = "$package_version" ] || fail "$package: the changelog's entry is for $entry_version"
  entry_maintainer=$(dpkg-parsechangelog -l- --show-field Maintainer <<<"$changelog")
  [ "$entry_maintainer" = "$(dpkg-deb --field "$package" Maintainer)" ] ||
    fail "$package: the changelog's entry is by $entry_maintainer"
done

dpkg-deb --field "$configurator_package" Depends | grep -q 'libqt6widgets6' || fail "no Qt libraries among the dependencies"
if dpkg-deb --field "$sim_package" Depends | grep -q 'libqt6'; then fail "kr4-sim depends on Qt"; fi
# The copyright file names every Qt library the configurator is linked against.
copyright=$(dpkg-deb --fsys-tarfile "$configurator_package" | tar -xO ./usr/share/doc/kr4-configurator/copyright)
for library in $(dpkg-deb --field "$configurator_package" Depends | grep -o 'libqt6[a-z0-9]*'); do
  grep -q "$library" <<<"$copyright" || fail "the copyright file does not name $library"
done

# Whether a package's contents list the file.
contains() {
  grep -q " $2\$" <<<"$1"
}
configurator_contents=$(dpkg-deb --contents "$configurator_package")
echo "$configurator_contents"
sim_contents=$(dpkg-deb --contents "$sim_package")
echo "$sim_contents"
for file in ./usr/bin/kr4-configurator ./usr/bin/kr4ctl ./usr/share/applications/kr4-configurator.desktop \
  ./usr/share/icons/hicolor/48x48/apps/kr4-configurator.png ./usr/share/man/man1/kr4-configurator.1.gz \
  ./usr/share/man/man1/kr4ctl.1.gz ./usr/share/doc/kr4-configurator/copyright \
  ./usr/share/doc/kr4-configurator/instrukcja/instrukcja.md ./usr/share/doc/kr4-configurator/instrukcja/main-window.png \
  ./usr/share/doc/kr4-configurator/changelog.Debian.gz; do
  contains "$configurator_contents" "$file" || fail "kr4-configurator lacks $file"
done
for file in ./usr/bin/kr4-sim ./usr/share/man/man1/kr4-sim.1.gz ./usr/share/doc/kr4-sim/copyright \
  ./usr/share/doc/kr4-sim/changelog.Debian.gz; do
  contains "$sim_contents" "$file" || fail "kr4-sim lacks $file"
done
if contains "$configurator_contents" ./usr/bin/kr4-sim; then fail "kr4-configurator holds kr4-sim"; fi
if contains "$sim_contents" ./usr/bin/kr4ctl; then fail "kr4-sim holds kr4ctl"; fi

# lintian's hardening tags are only informational, so the informational tags are shown and
# those failed on besides the errors and warnings. (With --show-overrides lintian would fail
# on an overridden warning too, so the overrides are shown from their file.)
status=0
lintian --display-info --fail-on error,warning "$configurator_package" "$sim_package" \
  >build-release/lintian.txt 2>&1 || status=$?
echo "lintian, with the packages' overrides (packaging/lintian-overrides):"
cat packaging/lintian-overrides build-release/lintian.txt
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings (status $status)"
if grep -q 'hardening-' build-release/lintian.txt; then fail "lintian finds a binary without hardening"; fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb --extract "$configurator_package" "$root"
dpkg-deb --extract "$sim_package" "$root"

# Debian 12's dpkg-buildflags gives no control flow protection, so it is not asked for.
hardening-check --nocfprotection "$root/usr/bin/kr4-configurator" "$root/usr/bin/kr4ctl" "$root/usr/bin/kr4-sim" ||
  fail "a program is built without the hardening flags"

# Each manual page reads without a complaint from man, and every term its program's help
# lists (options, commands, kr4ctl's parameter names) starts a line of it; kr4ctl's page has
# a part for each command.
read_page() {
  local page=$1 warnings
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=200 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man complains about $page: $warnings"
  LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" | sed 's/^ *//'
}
check_terms() {
  local page=$1 text=$2 help=$3 terms term
  terms=$(sed -n 's/^  \([^ ][^ ]*\).*/\1/p' <<<"$help")
  [ -n "$terms" ] || fail "the help for $page lists no terms"
  for term in $terms; do
    awk -v term="$term" 'index($0, term) == 1 { found = 1 } END { exit !found }' <<<"$text" ||
      fail "$page does not show \"$term\" of the help"
  done
}
man_dir="$root/usr/share/man/man1"
for program in kr4-configurator kr4ctl kr4-sim; do
  text=$(read_page "$man_dir/$program.1.gz")
  help=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/$program" --help)
  check_terms "$program.1" "$text" "$help"
done
text=$(read_page "$man_dir/kr4ctl.1.gz")
help=$("$root/usr/bin/kr4ctl" write --help)
check_terms kr4ctl.1 "$text" "$help"
for command in ports status read write history erase clock restart reset-counters password firmware; do
  grep -qx "kr4ctl $command" <<<"$text" || fail "kr4ctl.1 has no part for $command"
done
# The operator's two pages, as man shows them on an 80-column terminal.
LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$man_dir/kr4-configurator.1.gz" "$man_dir/kr4ctl.1.gz"

export QT_QPA_PLATFORM=offscreen
program="$root/usr/bin/kr4-configurator"

shown=$("$program" --version)
echo "$shown"
[ "$shown" = "kr4-configurator $version" ] || fail "--version shows \"$shown\""
# Qt's translation is loaded only for a window: a start offscreen, with settings and backups of
# its own, ended after a few seconds.
XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" timeout 5 "$program" 2>"$root/stderr" || true
if grep -q 'tłumaczenia' "$root/stderr"; then fail "Qt's Polish translation was not found"; fi
"$program" --help | grep -q -- '--port NAZWA' || fail "--help does not name --port"
status=0
"$program" --no-such-option 2>"$root/stderr" || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ends with $status, not 2"
grep -q 'Nieznana opcja: no-such-option' "$root/stderr" || fail "an unknown option is not named"
"$root/usr/bin/kr4-sim" --help >/dev/null || fail "the installed kr4-sim does not run"
# kr4ctl needs no display at all: its help, and one status reading from the installed simulator.
shown=$(env -u QT_QPA_PLATFORM -u DISPLAY "$root/usr/bin/kr4ctl" --version)
[ "$shown" = "kr4ctl $version" ] || fail "kr4ctl --version shows \"$shown\""
"$root/usr/bin/kr4ctl" write --help | grep -q 'sms-centre' || fail "kr4ctl write --help does not list the parameter names"
XDG_RUNTIME_DIR="$root" "$root/usr/bin/kr4-sim" >"$root/sim-port" 2>/dev/null &
sim=$!
for _ in $(seq 50); do [ -s "$root/sim-port" ] && break; sleep 0.1; done
status=0
reading=$(env -u DISPLAY KR4_CODE="$(sed -n 's/.*kDefaultAccessCode = "\(.*\)";/\1/p' build-release/generated/settings.h)" \
  "$root/usr/bin/kr4ctl" status --port "$(head -n 1 "$root/sim-port")" 2>&1) || status=$?
kill "$sim"
wait "$sim" 2>/dev/null || true
echo "$reading"
[ "$status" -eq 0 ] || fail "the installed kr4ctl could not read the simulator's status"
grep -q 'Oprogramowanie: KR-4 v' <<<"$reading" || fail "kr4ctl status shows no firmware version"
echo "Package: ok"
