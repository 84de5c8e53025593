#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test, then the extra checks in scripts/ci-steps/ (other builds, fuzzing).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
scripts/bootstrap.sh
cmake --preset dev
cmake --build --preset dev -j "$jobs"
# A test that fails once on a loaded machine (a timing it waits on in real
# time) gets one more run; a fault that fails every run still fails, and the
# first failure stays in the log. Each test that passed only on its second
# run is named again at the end (whatever else fails): a fault to mend.
log=build/dev/Testing/test-run.log
mkdir -p "$(dirname "$log")"
second_runs() {
  # A test's first result has the "N/M " count before it; the rerun's does not.
  awk '/^ *([0-9]+\/[0-9]+ )?Test +#[0-9]+: / {
         name = $0; sub(/^.*Test +#[0-9]+: /, "", name); sub(/ .*/, "", name)
         if ($0 ~ /\*\*\*/) failed[name] = 1
         else if ($0 ~ / Passed / && failed[name]) print name
       }' "$log" | sort -u
}
report_second_runs() {
  [[ -f "$log" ]] || return 0
  local names
  names=$(second_runs)
  if [[ -z "$names" ]]; then
    echo "tests that passed only on their second run: none"
  else
    echo "tests that passed only on their second run ($(wc -l <<< "$names")), each a fault to mend:"
    sed 's/^/  /' <<< "$names"
  fi
}
# The tests run with a temporary folder of their own: each test keeps to its
# own folders inside it, so a file left there afterwards was read and written
# outside them (shared with every other test and run). Folders that a test
# which failed left behind are named as well.
scratch=$PWD/build/dev/Testing/tmp
report_left() {
  [[ -d "$scratch" ]] || return 0
  local left
  left=$(find "$scratch" -mindepth 1 -maxdepth 1 -name 'ironvale-test-*' | sed "s|^$scratch/||")
  [[ -z "$left" ]] || { echo "folders left by tests that failed:"; sed 's/^/  /' <<< "$left"; }
}
finish() {
  report_left
  report_second_runs
}
trap finish EXIT
rm -rf "$scratch"
mkdir -p "$scratch"
# A failed test run still gets the check below (it costs nothing); the
# ci-steps are skipped, and the exit code is the first failure's.
status=0
TMPDIR=$scratch ctest --preset dev -j "$jobs" --repeat until-pass:2 | tee "$log" || status=$?
shared=$(find "$scratch" -mindepth 1 -maxdepth 1 ! -name 'ironvale-test-*')
if [[ -n "$shared" ]]; then
  echo "tests wrote outside their own folders:" >&2
  find $shared | sed "s|^$scratch/|  |" >&2
  if (( status == 0 )); then status=1; fi
fi
if (( status != 0 )); then exit "$status"; fi
shopt -s nullglob
for step in scripts/ci-steps/*.sh; do
  echo "== ${step}"
  bash "$step"
done
echo "all checks passed"
