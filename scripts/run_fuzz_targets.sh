#!/usr/bin/env bash
# The fuzz command's run: every built libFuzzer target of a fuzz build folder
# (FUZZ-DIR/fuzz/fuzz_*) for the given number of seconds, DDZ_FUZZ_JOBS at a
# time (default 2), each from its seed corpus fuzz/corpus/<target>/. With
# DDZ_FUZZ_RUNS set, a target also stops after that many inputs.
#
#   scripts/run_fuzz_targets.sh FUZZ-DIR SECONDS
#
# What the runs find is kept in FUZZ-DIR/corpus/<target>/; a crash or a failed
# property writes its input to FUZZ-DIR/artifacts/. One line per target (the
# inputs run, for how long, the corpus size or the finding; the whole output
# stays in FUZZ-DIR/logs/<target>.log), then one that counts the targets that
# ran. A target fails the run when it finds something, when it ran no input,
# and when it stopped before its time without reaching DDZ_FUZZ_RUNS; so does
# a folder with no target. The targets run in a home of their own, never the
# running user's profile, with a temporary folder of their own.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -ne 2 ] || ! [[ "$2" =~ ^[1-9][0-9]{0,5}$ ]]; then
  echo "usage: $0 FUZZ-DIR SECONDS (1 to 999999)" >&2
  exit 2
fi
out="$(cd "$1" && pwd)" || exit 2
seconds="$2"
jobs="${DDZ_FUZZ_JOBS:-2}"
runs_limit=()
if [ -n "${DDZ_FUZZ_RUNS:-}" ]; then
  if ! [[ "$DDZ_FUZZ_RUNS" =~ ^[1-9][0-9]{0,11}$ ]]; then
    echo "DDZ_FUZZ_RUNS must be a number of inputs from 1, not '$DDZ_FUZZ_RUNS'" >&2
    exit 2
  fi
  runs_limit=(-runs="$DDZ_FUZZ_RUNS")
fi
mkdir -p "$out/logs" "$out/artifacts" "$out/corpus"
export HOME="$out/home" XDG_DATA_HOME="$out/home/.local/share" XDG_CONFIG_HOME="$out/home/.config" \
  XDG_CACHE_HOME="$out/home/.cache" XDG_STATE_HOME="$out/home/.local/state" TMPDIR="$out/tmp"
rm -rf "$HOME" "$TMPDIR"
mkdir -p "$HOME" "$TMPDIR"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Runs one target; its line goes to logs/<target>.summary.
run_target() {
  local program="$1" name
  name="$(basename "$program")"
  name="${name#fuzz_}"
  local corpus="$out/corpus/$name" log="$out/logs/$name.log" summary="$out/logs/$name.summary"
  rm -f "$summary"
  mkdir -p "$corpus"
  if [ -d "$root/fuzz/corpus/$name" ]; then cp -n "$root/fuzz/corpus/$name"/* "$corpus/" 2>/dev/null || true; fi
  local status=0 started
  started="$(date +%s%N)"
  # -close_fd_mask=1: the readers' refusal lines on standard output are not wanted.
  "$program" "$corpus" -max_total_time="$seconds" "${runs_limit[@]}" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$out/artifacts/$name-" >"$log" 2>&1 || status=$?
  local took=$((($(date +%s%N) - started) / 1000000))
  local runs
  runs="$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}' | tail -n 1)"
  runs="${runs:-0}"
  local ran
  ran="$runs inputs in $((took / 1000)).$(printf '%03d' $((took % 1000))) s"
  if [ "$status" -ne 0 ]; then
    {
      echo "fuzz: $name FAILED after $ran (log: $log)"
      grep -E 'ERROR:|property failed|runtime error|Test unit written' "$log" | head -n 5
    } >"$summary"
    return "$status"
  fi
  if [ "$runs" -eq 0 ]; then
    echo "fuzz: $name FAILED: it ran no input (log: $log)" >"$summary"
    return 1
  fi
  local reached_its_runs=0
  if [ -n "${DDZ_FUZZ_RUNS:-}" ] && [ "$runs" -ge "$DDZ_FUZZ_RUNS" ]; then reached_its_runs=1; fi
  if [ "$took" -lt $((seconds * 1000)) ] && [ "$reached_its_runs" -eq 0 ]; then
    echo "fuzz: $name FAILED: it stopped after $ran, before its $seconds s (log: $log)" >"$summary"
    return 1
  fi
  echo "fuzz: $name ran $ran, corpus $(ls "$corpus" | wc -l) (log: $log)" >"$summary"
}

shopt -s nullglob
programs=()
for program in "$out"/fuzz/fuzz_*; do
  [ -f "$program" ] && [ -x "$program" ] && programs+=("$program")
done
if [ ${#programs[@]} -eq 0 ]; then
  echo "fuzz: FAILED: no fuzz target was built in $out/fuzz"
  exit 1
fi
status=0
pids=()
for program in "${programs[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$program" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=$((failed + 1)); done
for program in "${programs[@]}"; do
  name="$(basename "$program")"
  cat "$out/logs/${name#fuzz_}.summary" 2>/dev/null || echo "fuzz: ${name#fuzz_} FAILED: it left no summary"
done
good=$((${#programs[@]} - failed))
echo "fuzz: $good of ${#programs[@]} targets ran for their time (${seconds} s each${DDZ_FUZZ_RUNS:+, or $DDZ_FUZZ_RUNS inputs})"
[ "$failed" -eq 0 ]
