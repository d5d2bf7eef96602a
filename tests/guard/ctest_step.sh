#!/usr/bin/env bash
# The test command's ctest step (scripts/run_ctest.sh) tried on throwaway CMake
# projects of a few trivial tests, made in AREA (a folder of the build folder,
# made anew; removed when every check passed, kept to look at otherwise).
#
#   ctest_step.sh roads AREA SCRIPTS
#     Wherever a build lies, the step runs every test the build lists, says so
#     in its last line (the log's last line too) and keeps the /tmp guard: a
#     folder with a space in its name, a folder reached through a link, the
#     system's /tmp refused, and, in a mount namespace of this check's own with
#     a folder of AREA on /tmp (so nothing is written to the real one): a build
#     under /tmp, a source folder under /tmp built elsewhere, a link into /tmp
#     and a link in /tmp; and a command given a /tmp of its own from a folder
#     under /tmp starts in that folder. Where the step has a /tmp of its own, what a test
#     writes to /tmp by name must land in the build's private-tmp/, where the
#     check after the last test looks. Where the system allows no mount
#     namespace, the roads under /tmp are not tried (nothing hides a build
#     there) and the others must say the system's /tmp is not judged.
#
#   ctest_step.sh trips AREA SCRIPTS
#     The step fails, with the line that says why: on a build with no tests,
#     on one with a test the run leaves out, and on one whose test fails.
#
# SCRIPTS is the scripts/ folder of the checkout. TMPDIR points at a folder of
# AREA for every run, which must stay empty: nothing of the step uses it.
set -u
mode=$1
area=$2
scripts=$3
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
fail=0

complain() {
  echo "$*"
  fail=1
}

# A project of COUNT trivial tests in SOURCE and the tests that show it reaches
# its own folders; with "writes-tmp", one more test writes /tmp/left-by-a-test
# by name. Further arguments are lines of CMake added at the end.
project() {
  local source=$1 count=$2
  shift 2
  mkdir -p "$source"
  {
    echo 'cmake_minimum_required(VERSION 3.16)'
    echo 'project(ctest_step NONE)'
    echo 'enable_testing()'
    for i in $(seq "$count"); do echo "add_test(NAME trivial_$i COMMAND true)"; done
    for line in "$@"; do
      case $line in
        reaches-its-folders)
          echo 'add_test(NAME reaches_its_source COMMAND test -f "${CMAKE_SOURCE_DIR}/CMakeLists.txt")'
          echo 'add_test(NAME reaches_its_build COMMAND test -f "${CMAKE_BINARY_DIR}/CMakeCache.txt")'
          ;;
        writes-tmp) echo 'add_test(NAME writes_tmp_by_name COMMAND sh -c ": >/tmp/left-by-a-test")' ;;
        *) printf '%s\n' "$line" ;;
      esac
    done
  } >"$source/CMakeLists.txt"
}

# Configures SOURCE into BUILD and runs the step on it; sets said and status.
step() {
  local source=$1 build=$2
  said=""
  status=0
  if ! cmake -S "$source" -B "$build" >"$area/cmake.log" 2>&1; then
    cat "$area/cmake.log"
    said="(cmake failed)"
    status=99
    return
  fi
  said="$(TMPDIR="$area/elsewhere" DDZ_JOBS=2 bash "$scripts/run_ctest.sh" "$build")" || status=$?
}

# One road: the step on a project of three trivial tests and the two that
# reach its folders, built in BUILD from SOURCE; TMP is "private" when the
# step must run on a /tmp of its own, "shared" when on the system's.
road() {
  local what=$1 source=$2 build=$3 tmp=$4
  shift 4
  local extra=(reaches-its-folders) tests=5
  if [ "$tmp" = private ]; then
    extra+=(writes-tmp)
    tests=6
  fi
  project "$source" 3 "${extra[@]}"
  step "$source" "$build"
  printf '%s: %s\n' "$what" "$said"
  [ "$status" -eq 0 ] && [[ $said == "tests: $tests of $tests tests the build lists ran, all passed, "* ]] ||
    complain "$what: the step did not run every one of the $tests tests the build lists (status $status)"
  [ "$(tail -n 1 "$build/ctest.log" 2>/dev/null)" = "$said" ] || complain "$what: the log does not end with the step's line"
  if [ "$tmp" = private ]; then
    [[ $said == *" on /tmp of their own: "* ]] || complain "$what: the tests did not run on a /tmp of their own"
    [ -f "$build/private-tmp/left-by-a-test" ] ||
      complain "$what: what a test wrote to /tmp by name is not in $build/private-tmp, where the check looks"
  else
    [[ $said == *" on the system's /tmp (no mount namespace here: what is new there is not judged) "* ]] ||
      complain "$what: the line does not say the system's /tmp was not judged"
  fi
}

# The roads under /tmp, run by this script again in a mount namespace with
# AREA/fake-tmp on /tmp.
roads_under_tmp() {
  road "a build under /tmp" /tmp/clone/source /tmp/clone/build private
  road "a source folder under /tmp built elsewhere" /tmp/source-only "$area/build-of-tmp-source" private
  mkdir -p /tmp/linked
  ln -s /tmp/linked "$area/into-tmp"
  road "a folder reached through a link into /tmp" "$area/into-tmp/source" "$area/into-tmp/build" private
  mkdir -p "$area/linked-from-tmp"
  ln -s "$area/linked-from-tmp" /tmp/link
  road "a folder reached through a link in /tmp" /tmp/link/source /tmp/link/build private
  # The private /tmp itself, started from a folder under /tmp.
  mkdir -p "$area/private-of-its-own"
  said="$(cd /tmp/clone && bash "$scripts/with_private_tmp.sh" "$area/private-of-its-own" / -- pwd)"
  printf 'a command started under /tmp: it starts in %s\n' "$said"
  [ "$said" = /tmp/clone ] || complain "a command started under /tmp does not start where it was started"
}

case $mode in
  roads)
    rm -rf "$area" && mkdir -p "$area/elsewhere" || exit 1
    if bash "$scripts/with_private_tmp.sh" "$area" / -- true 2>/dev/null; then
      tmp=private
      mkdir -p "$area/fake-tmp"
      bash "$scripts/with_private_tmp.sh" "$area/fake-tmp" "$area" "$scripts" "$self" -- \
        bash "$self" roads-under-tmp "$area" "$scripts" || fail=1
    else
      tmp=shared
      echo "no mount namespace here: the roads under /tmp are not tried (nothing hides a build folder there)"
    fi
    road "a folder with a space in its name" "$area/a folder/source" "$area/a folder/build" "$tmp"
    mkdir -p "$area/real"
    ln -s real "$area/link"
    road "a folder reached through a link" "$area/link/source" "$area/link/build" "$tmp"
    DDZ_NO_MOUNT_NAMESPACE=1 road "the system's /tmp refused" "$area/refused/source" "$area/refused/build" shared
    ;;
  roads-under-tmp)
    roads_under_tmp
    ;;
  trips)
    rm -rf "$area" && mkdir -p "$area/elsewhere" || exit 1
    # Each case: what the project holds, and the start of the line the step
    # must fail with.
    project "$area/no-tests/source" 0
    step "$area/no-tests/source" "$area/no-tests/build"
    printf 'no tests: %s\n' "$said"
    [ "$status" -ne 0 ] && [[ $said == "tests: FAILED: ctest found no test to run (the build lists 0), "* ]] ||
      complain "a build with no tests was not failed for it"
    project "$area/left-out/source" 3 'set_tests_properties(trivial_2 PROPERTIES DISABLED TRUE)'
    step "$area/left-out/source" "$area/left-out/build"
    printf 'a test left out: %s\n' "$said"
    [ "$status" -ne 0 ] && [[ $said == "tests: FAILED: ctest ran 2 of the 3 tests the build lists, "* ]] ||
      complain "a run that left a listed test out was not failed for it"
    project "$area/failing/source" 2 'add_test(NAME fails COMMAND false)'
    step "$area/failing/source" "$area/failing/build"
    printf 'a failing test: %s\n' "$said"
    [ "$status" -ne 0 ] && [[ $said == "tests: FAILED: 3 of 3 tests the build lists ran, 1 failed, "* ]] ||
      complain "a run with a failing test was not failed for it"
    ;;
  *)
    echo "usage: $0 roads|trips AREA SCRIPTS" >&2
    exit 2
    ;;
esac

if [ "$mode" != roads-under-tmp ]; then
  left="$(cd "$area/elsewhere" && find . -mindepth 1)"
  [ -z "$left" ] || complain "the step wrote into TMPDIR: $left"
  if [ "$fail" -eq 0 ]; then rm -rf "$area"; else echo "kept to look at: $area"; fi
fi
exit "$fail"
