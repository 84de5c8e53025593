#!/usr/bin/env bash
# The programs that play battles read `--threads N` alike: the desktop host
# and tools/hashcheck take a whole number from 1 to 64 and end at once with
# exit code 2 and the reason for anything else (a suffix, too many, none), so
# that "3x" never runs three threads and 100000 never tries to start them.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${IRONVALE_BUILD_DIR:-build/dev}
cmake --build "$build" --target ironvale_host hashcheck -j 8 > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
takes="--threads takes a number from 1 to 64"
for program in "ironvale:$build/bin/ironvale" "hashcheck:$build/tools/hashcheck/hashcheck"; do
  name=${program%%:*}
  path=${program#*:}
  for threads in 3x 100000 65 0 -1 ""; do
    code=0
    "$path" --threads "$threads" > /dev/null 2> "$work/err" || code=$?
    if [ "$code" -ne 2 ] || [ "$(cat "$work/err")" != "$name: $takes, not \"$threads\"" ]; then
      printf '%s --threads "%s": exit code %d, printed:\n' "$name" "$threads" "$code" >&2
      cat "$work/err" >&2
      exit 1
    fi
  done
  code=0
  "$path" --threads > /dev/null 2> "$work/err" || code=$?
  if [ "$code" -ne 2 ] || [ "$(cat "$work/err")" != "$name: $takes; none was given" ]; then
    printf '%s --threads without a number: exit code %d, printed:\n' "$name" "$code" >&2
    cat "$work/err" >&2
    exit 1
  fi
done
# A count in the range is taken (the host's version command plays nothing).
"$build/bin/ironvale" --threads 64 version > /dev/null
echo "the host and hashcheck take --threads from 1 to 64 and refuse anything else with exit code 2 and the reason"
