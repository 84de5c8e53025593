#!/usr/bin/env bash
# Compares the dynamic symbols a shared library defines (nm -D) with the list
# of exports it must have, one name a line: fails on a missing entry point and
# on any stray export, naming each.
#   scripts/check-library-exports.sh LIBRARY EXPECTED_LIST
set -euo pipefail
library=$1
expected=$2
actual=$(nm -D --defined-only "$library" | awk 'NF >= 3 { print $3 }' | sed 's/@.*//' | sort -u)
wanted=$(grep -v '^$' "$expected" | sort -u)
missing=$(comm -13 <(echo "$actual") <(echo "$wanted"))
stray=$(comm -23 <(echo "$actual") <(echo "$wanted"))
status=0
if [ -n "$missing" ]; then
  echo "$library lacks the entry points:" >&2
  sed 's/^/  /' <<< "$missing" >&2
  status=1
fi
if [ -n "$stray" ]; then
  echo "$library exports what it should hide:" >&2
  sed 's/^/  /' <<< "$stray" >&2
  status=1
fi
if [ "$status" -eq 0 ]; then
  echo "$library exports exactly its $(wc -l <<< "$wanted") entry points"
fi
exit "$status"
