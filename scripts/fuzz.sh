#!/usr/bin/env bash
# Builds the libFuzzer targets (clang with AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs each for the given number of seconds, starting from a copy of its seed
# and regression inputs in fuzz/corpus/<target>/ so the repository is never written to.
# Prints one summary line per target; fails when any target crashes, leaks, hangs, trips a
# sanitizer or breaks one of its checks. The input that did it is kept in
# build-fuzz/artifacts/<target>/; once the fault is fixed, add it to fuzz/corpus/<target>/.
#
# Usage: scripts/fuzz.sh SECONDS [TARGET...]   (default: every target)
set -euo pipefail
cd "$(dirname "$0")/.."

all_targets=(reply_assembler_fuzz configuration_file_fuzz firmware_image_fuzz decoders_fuzz)

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[1-9][0-9]*$ ]]; then
  echo "Usage: $0 SECONDS [TARGET...]   targets: ${all_targets[*]}" >&2
  exit 2
fi
seconds=$1
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
for target in "${targets[@]}"; do
  if ! [[ " ${all_targets[*]} " == *" $target "* ]]; then
    echo "$0: unknown target $target (targets: ${all_targets[*]})" >&2
    exit 2
  fi
done

scripts/install-packages.sh clang libclang-rt-14-dev cmake ninja-build
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1

# The value after the last "name: " on the line.
field() { sed -n "s/.*$1: *\([0-9]*\).*/\1/p" <<<"$2"; }

failed=()
for target in "${targets[@]}"; do
  corpus="$work/$target"
  artifacts="build-fuzz/artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  cp fuzz/corpus/"$target"/* "$corpus"/
  options=(-max_total_time="$seconds" -print_final_stats=1 -timeout=10 -artifact_prefix="$artifacts")
  case "$target" in
    # Files are read whole up to 16385 bytes.
    configuration_file_fuzz | firmware_image_fuzz) options+=(-max_len=16400) ;;
  esac
  log="$work/$target.log"
  status=0
  started=$SECONDS
  build-fuzz/fuzz/"$target" "${options[@]}" "$corpus" >"$log" 2>&1 || status=$?
  elapsed=$((SECONDS - started))

  coverage_line=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1 || true)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  memory=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")
  summary="$target: ${runs:-?} runs in ${elapsed} s (${speed:-?}/s), cov $(field cov "$coverage_line")"
  summary+=", features $(field ft "$coverage_line"), corpus $(field corp "$coverage_line") inputs"
  summary+=", peak ${memory:-?} MB"
  if [ "$status" -eq 0 ]; then
    echo "$summary: ok"
  else
    echo "$summary: FAILED (exit $status)"
    tail -n 40 "$log"
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing failed: ${failed[*]}; inputs in build-fuzz/artifacts/" >&2
  exit 1
fi
