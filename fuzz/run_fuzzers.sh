#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a fixed time, several
# at once; fails when any target reports a finding (a crash, a sanitizer
# report, a leak, a timeout or a broken promise).
#
#   fuzz/run_fuzzers.sh [seconds per target] [target ...]
#
# Environment: TRAWL_FUZZ_BUILD (build folder, default build-fuzz),
# TRAWL_FUZZ_PARALLEL (targets run at once, default 8).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
build=${TRAWL_FUZZ_BUILD:-build-fuzz}
parallel=${TRAWL_FUZZ_PARALLEL:-8}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DTRAWL_FUZZ=ON -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target trawl_fuzzers -j 8

targets=("$@")
if ((${#targets[@]} == 0)); then
  for source in fuzz/*.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("$name")
  done
fi

results="$build/fuzz-results"
rm -rf "$results"
mkdir -p "$results"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_target() {
  local target=$1
  # The fuzzer adds what it finds to a working corpus in the build folder;
  # the seeds in the repository stay as they are.
  local work="$build/fuzz-corpus/$target"
  mkdir -p "$work"
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -max_len=4096 \
    -dict=fuzz/trawl.dict -artifact_prefix="$results/$target-" -print_final_stats=1 \
    "$work" "fuzz/corpus/$target" >"$results/$target.log" 2>&1; then
    echo "ok       $target ($(grep -o 'stat::number_of_executed_units: *[0-9]*' \
      "$results/$target.log" | grep -o '[0-9]*$') runs)"
  else
    echo "FINDING  $target: see $results/$target.log"
    return 1
  fi
}

status=0
pids=()
for target in "${targets[@]}"; do
  run_target "$target" &
  pids+=($!)
  if ((${#pids[@]} >= parallel)); then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done

if ls "$results"/*-crash-* "$results"/*-leak-* "$results"/*-timeout-* "$results"/*-oom-* \
  >/dev/null 2>&1; then
  status=1
fi
if ((status != 0)); then
  echo "fuzzing found faults; the inputs are in $results" >&2
  ls "$results" | grep -v '\.log$' >&2 || true
fi
exit "$status"
