#!/usr/bin/env bash
# `ironvale run --update` against hallservers --update, whose update server
# offers 6 MiB: the update screen asks, its button is tapped, the archive is
# downloaded and unpacked, and the client restarts into a second login
# (nothing left to update) up to the hall. The run prints no warnings. (The
# new player's run is ci-step 89.)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${IRONVALE_BUILD_DIR:-build/dev}
cmake --build "$build" --target ironvale_host hallservers -j 8 > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run NAME SECONDS PATTERN...: the run with --NAME, each pattern a line of its output, no warnings.
run() {
  local name=$1 seconds=$2
  shift 2
  output=$(scripts/run-hall.sh "$build" --seconds "$seconds" --launch-mode 1 "--$name" --writable "$work/$name" \
    2> "$work/$name.err")
  local pattern
  for pattern in "$@"; do
    if ! grep -qE -- "$pattern" <<< "$output"; then
      printf 'ironvale run --%s: no line matching "%s" in:\n%s\n' "$name" "$pattern" "$output" >&2
      exit 1
    fi
  done
  if grep -q '^[WD]/' "$work/$name.err"; then
    echo "ironvale run --$name warns or prints debug lines:" >&2
    cat "$work/$name.err" >&2
    exit 1
  fi
}

run update 40 '^  t=.* the update screen opens$' \
  '^  t=.* it asks ".*6\.0MB.*"; its button is tapped$' \
  '^  t=.* the update screen shows [0-9.]+[KM]B / 6\.0MB, [0-9.]+[KM]B/s$' \
  '^Running scene: HallScene; scene type 3$' \
  '^Hall logins accepted: 1; hall round trips: [1-9][0-9]*; match links connected: 1$'
if [ "$(grep -c '^  t=.* the login screen opens$' <<< "$output")" -ne 2 ]; then
  printf 'ironvale run --update: not two logins in:\n%s\n' "$output" >&2
  exit 1
fi
echo "an update is asked for, downloaded and restarts the client into a second login"
