#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer, UBSan and
# the fuzzer's coverage, in build-fuzz/) and runs each for the given number of
# seconds (default 60), starting from its seed corpus fuzz/corpus/<target>/
# (scripts/run_fuzz_targets.sh). What the runs find is kept in
# build-fuzz/corpus/<target>/; a crash or a failed property writes its input to
# build-fuzz/artifacts/ and the script exits non-zero, as it does when a target
# ran no input or stopped before its time, or no target was built.
# DDZ_FUZZ_JOBS targets run at a time (default 2); with DDZ_FUZZ_RUNS set, a
# target also stops after that many inputs.
#
# One line per target: the inputs run, for how long, the corpus size, and the
# finding if any (the whole output stays in build-fuzz/logs/<target>.log); last,
# how many targets ran for their time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]{0,5}$ ]]; then
  echo "fuzz: the seconds each target runs must be a number from 1 to 999999, not '$seconds'" >&2
  exit 2
fi
bash "$root/scripts/setup.sh"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed; no fuzz target was built"
  exit 1
fi

out="$root/build-fuzz"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
mkdir -p "$out"
started=$SECONDS
if ! { cmake -S "$root" -B "$out" "${launcher[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
         -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDDZ_FUZZ=ON -DDDZ_BUILD_TESTS=OFF -DDDZ_BUILD_BENCH=OFF &&
       cmake --build "$out" --target fuzz_all -j "${DDZ_JOBS:-$(nproc)}"; } >"$out/build.log" 2>&1; then
  echo "fuzz: build FAILED (full log: $out/build.log)"
  grep -E 'error' "$out/build.log" | head -n 40 || true
  tail -n 20 "$out/build.log"
  exit 1
fi
echo "fuzz: built in $((SECONDS - started)) s (log: $out/build.log)"

bash "$root/scripts/run_fuzz_targets.sh" "$out" "$seconds"
