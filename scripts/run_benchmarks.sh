#!/usr/bin/env bash
# The test command's benchmark step: runs every benchmark program of a built
# benchmark folder (BENCH-DIR/bench/*_bench) once, with a tiny time budget, to
# show they still run.
#
#   scripts/run_benchmarks.sh BENCH-DIR
#
# Their output goes to BENCH-DIR/bench.log, each program's results to
# BENCH-DIR/results/<program>.json. One line per program, then one that
# counts the programs that ran. A program fails the step when it fails, and
# when it ran no benchmark (Google Benchmark ends a run whose filter matched
# nothing, or a program with none, with success); so does a folder with no
# benchmark program. The programs run in a home of their own, never the
# running user's profile, with a temporary folder of their own.
set -uo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 BENCH-DIR" >&2
  exit 2
fi
bench="$(cd "$1" && pwd)" || exit 2
log="$bench/bench.log"
: >"$log"
home="$bench/home"
rm -rf "$home" "$bench/tmp" "$bench/results"
mkdir -p "$home" "$bench/tmp" "$bench/results"
shopt -s nullglob
programs=("$bench"/bench/*_bench)
if [ ${#programs[@]} -eq 0 ]; then
  echo "benchmarks: FAILED: no benchmark program was built in $bench/bench"
  exit 1
fi
status=0
good=0
for program in "${programs[@]}"; do
  name="$(basename "$program")"
  results="$bench/results/$name.json"
  echo "== $name" >>"$log"
  started=$SECONDS
  if ! HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
    XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state" TMPDIR="$bench/tmp" \
    SDL_AUDIODRIVER=dummy "$program" --benchmark_min_time=0.01 \
    --benchmark_out="$results" --benchmark_out_format=json >>"$log" 2>&1; then
    echo "benchmarks: $name FAILED (log: $log)"
    status=1
    continue
  fi
  ran="$(grep -c '"run_name":' "$results" 2>/dev/null)"
  if [ "${ran:-0}" -eq 0 ]; then
    echo "benchmarks: $name FAILED: it ran no benchmark (log: $log)"
    status=1
    continue
  fi
  echo "benchmarks: $name ran $ran benchmarks in $((SECONDS - started)) s (log: $log)"
  good=$((good + 1))
done
echo "benchmarks: $good of ${#programs[@]} programs ran their benchmarks"
exit "$status"
