# The check after the last test (ctest's temp_folder_untouched). The tests'
# temporary folder ($1/tmp, every test's TMPDIR) must be empty. The system's
# temporary folder ($2, /tmp) must hold nothing that was not there before the
# first test ($1/before.txt) when the run had a /tmp of its own ($1/mode says
# "private": scripts/test.sh runs ctest with its own folder mounted on /tmp,
# so whatever a test writes to /tmp by name lands in the build folder and is
# the run's). On the /tmp shared with every other program ("shared") what is
# new there cannot be told from another program's: it is not judged, and a
# line says so. Fails with a line per finding.
folder=$1
root=$2
fail=0
left=$(cd "$folder/tmp" && find . -mindepth 1 | sort)
if [ -n "$left" ]; then
  echo "the tests left files in their temporary folder $folder/tmp (every test's TMPDIR):"
  printf '%s\n' "$left"
  fail=1
fi
if [ "$(cat "$folder/mode" 2>/dev/null)" = private ]; then
  new=$(ls -A "$root" | sort | comm -13 "$folder/before.txt" -)
  if [ -n "$new" ]; then
    echo "the tests left in the system's temporary folder $root:"
    printf '%s\n' "$new"
    fail=1
  fi
else
  echo "the system's temporary folder $root is shared with other programs: not judged (scripts/test.sh runs the tests with a /tmp of their own)"
fi
exit $fail
