#!/usr/bin/env bash
# Sets up, builds every library and test with AddressSanitizer and UBSan and runs all
# tests; then builds the benchmark programs in a Release build of their own (never under
# the sanitizers) and runs each once with a tiny time budget, to show they still run.
#
# The output is a summary: one line per step, the benchmark programs that ran, and at the
# end ctest's own closing lines (failed tests with their whole output, the
# "N% tests passed, M tests failed out of K" line) and, last, how many tests ran of how
# many the build lists ("2126 of 2126 tests the build lists ran, all passed, ..."). The
# run fails when a test fails, when ctest ran no test or fewer than the build lists
# (scripts/run_ctest.sh), when a test program's shuffled whole run ran no test, and when
# a benchmark program fails or runs no benchmark (scripts/run_benchmarks.sh). The full
# logs stay in the build folders: build-asan/build.log, build-asan/ctest.log,
# build-bench/build.log, build-bench/bench.log. DDZ_JOBS sets the number of parallel
# jobs (default: nproc).
#
# Besides each test in a process of its own, every test program runs once whole in
# one process with its tests in a shuffled order. The seed is picked here and printed
# (first line of ctest.log too); DDZ_SHUFFLE_SEED (1 to 99999) sets it, to replay an
# order that failed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The seed of the shuffled runs, checked before anything is built.
seed="${DDZ_SHUFFLE_SEED:-$(((RANDOM * 32768 + RANDOM) % 99999 + 1))}"
if ! [[ "$seed" =~ ^[1-9][0-9]{0,4}$ ]]; then
  echo "DDZ_SHUFFLE_SEED must be a number from 1 to 99999, not '$seed'" >&2
  exit 2
fi
bash "$root/scripts/setup.sh"

jobs="${DDZ_JOBS:-$(nproc)}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Builds one folder quietly; on failure prints the end of its log and stops.
build() {
  local dir="$1" what="$2"
  shift 2
  mkdir -p "$dir"
  local log="$dir/build.log"
  local started=$SECONDS
  if ! { cmake -S "$root" -B "$dir" "${launcher[@]}" "$@" && cmake --build "$dir" -j "$jobs"; } >"$log" 2>&1; then
    echo "$what: build FAILED (full log: $log)"
    grep -E 'error|Error' "$log" | head -n 40 || true
    echo "..."
    tail -n 40 "$log"
    exit 1
  fi
  echo "$what: built in $((SECONDS - started)) s ($(grep -c 'warning:' "$log" || true) compiler warnings; log: $log)"
}

# 1. Every library and test under the sanitizers; the benchmarks are not built here.
asan="$root/build-asan"
build "$asan" "tests (ASan+UBSan)" -DCMAKE_BUILD_TYPE=Debug -DDDZ_SANITIZE=ON -DDDZ_BUILD_TESTS=ON -DDDZ_BUILD_BENCH=OFF

# 2. All tests (scripts/run_ctest.sh): ctest's output goes to a log, whose closing
# lines are printed last; the step fails when ctest ran fewer tests than the
# build lists, or none.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The test programs' shuffled runs take their seed from here (GoogleTest reads it).
export GTEST_RANDOM_SEED="$seed"
shuffled="shuffled order: seed $seed (replay: DDZ_SHUFFLE_SEED=$seed bash scripts/test.sh, or build-asan/tests/<program> --gtest_shuffle --gtest_random_seed=$seed)"
ctest_log="$asan/ctest.log"
# The folders of test programs an earlier run ended without their exit (a
# crash, a signal) are left in the build folder; they go now.
rm -rf "$asan/tests/test-folders"
ctest_status=0
ctest_line="$(DDZ_JOBS="$jobs" bash "$root/scripts/run_ctest.sh" "$asan" "$shuffled")" || ctest_status=$?
echo "$ctest_line"
echo "$shuffled"

# 3. The benchmarks in a Release build without sanitizers, each program run once,
# briefly (scripts/run_benchmarks.sh).
bench="$root/build-bench"
build "$bench" "benchmarks (Release)" -DCMAKE_BUILD_TYPE=Release -DDDZ_SANITIZE=OFF -DDDZ_BUILD_TESTS=OFF -DDDZ_BUILD_BENCH=ON
bench_status=0
bash "$root/scripts/run_benchmarks.sh" "$bench" || bench_status=$?

# 4. ctest's summary: everything but the one line per started and passed test, so the
# failures stand in full and the closing lines come last, the count of the tests
# that ran of those the build lists the very last.
echo
grep -vE '^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$' "$ctest_log" || true

if [ "$ctest_status" -ne 0 ]; then exit "$ctest_status"; fi
exit "$bench_status"
