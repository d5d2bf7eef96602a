#!/usr/bin/env bash
# The test command's ctest step: runs every test of a configured build folder
# and judges the run by its count as well as by ctest's status.
#
#   scripts/run_ctest.sh BUILD-DIR [FIRST-LINE]
#
# ctest's whole output goes to BUILD-DIR/ctest.log, written anew (FIRST-LINE,
# when given, stands first). Last, one line is printed and added to the log:
# how many tests ran of how many the build lists (`ctest -N`), how many
# failed, and which /tmp they ran on. The step fails, with a line that says
# why, when ctest found no test to run, when it ran fewer (or more) tests than
# the build lists, or when a test failed. DDZ_JOBS sets the number of tests run
# at a time (default: nproc).
#
# Where the system allows a mount namespace, ctest runs with the build's
# private-tmp/ mounted on /tmp (scripts/with_private_tmp.sh, which keeps the
# build and source folders reachable wherever they lie): what a test writes
# to /tmp by name lands there, and ctest's temp_folder_untouched fails the run
# for it. Otherwise the tests run on the system's /tmp, which is not judged,
# and the line says so.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ $# -lt 1 ] || [ $# -gt 2 ] || [ ! -f "$1/CTestTestfile.cmake" ]; then
  echo "usage: $0 BUILD-DIR [FIRST-LINE] (a configured build folder with tests)" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
log="$build/ctest.log"
jobs="${DDZ_JOBS:-$(nproc)}"
if [ $# -eq 2 ]; then printf '%s\n' "$2" >"$log"; else : >"$log"; fi
started=$SECONDS

# The closing line, printed and kept last in the log.
finish() {
  printf '%s\n' "$1" | tee -a "$log"
  exit "$2"
}

listed="$(cd "$build" && ctest -N 2>/dev/null | sed -n 's/^Total Tests: \([0-9][0-9]*\)$/\1/p')"
[ -n "$listed" ] || finish "tests: FAILED: ctest -N did not say how many tests $build lists (log: $log)" 1

private_tmp="$build/private-tmp"
rm -rf "$private_tmp"
mkdir -p "$private_tmp"
source_dir="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt" 2>/dev/null)"
keep=("$build")
[ -n "$source_dir" ] && keep+=("$source_dir")
ctest_command=(ctest --output-on-failure --no-tests=error -j "$jobs")
status=0
if (cd "$build" && bash "$here/with_private_tmp.sh" "$private_tmp" "${keep[@]}" -- true) 2>/dev/null; then
  tmp_note="/tmp of their own: $private_tmp"
  (cd "$build" && bash "$here/with_private_tmp.sh" "$private_tmp" "${keep[@]}" -- "${ctest_command[@]}") \
    >>"$log" 2>&1 || status=$?
else
  tmp_note="the system's /tmp (no mount namespace here: what is new there is not judged)"
  (cd "$build" && "${ctest_command[@]}") >>"$log" 2>&1 || status=$?
fi

# ctest's closing line: "N% tests passed, M tests failed out of K". None, as
# when ctest found no test, counts as none run.
ran=0
failed=0
closing="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+$' "$log" | tail -n 1)"
if [ -n "$closing" ]; then
  ran="${closing##* }"
  failed="$(sed -E 's/^.* ([0-9]+) tests? failed.*$/\1/' <<<"$closing")"
fi
took="in $((SECONDS - started)) s on $tmp_note (log: $log)"
if [ "$status" -ne 0 ] && [ "$ran" -eq 0 ] && grep -q '^No tests were found' "$log"; then
  finish "tests: FAILED: ctest found no test to run (the build lists $listed), $took" 1
fi
if [ "$ran" -ne "$listed" ]; then
  finish "tests: FAILED: ctest ran $ran of the $listed tests the build lists, $took" 1
fi
if [ "$status" -ne 0 ]; then
  what="$failed failed"
  [ "$failed" -ne 0 ] || what="none failed but ctest ended with status $status"
  finish "tests: FAILED: $ran of $listed tests the build lists ran, $what, $took" "$status"
fi
finish "tests: $ran of $listed tests the build lists ran, all passed, $took" 0
