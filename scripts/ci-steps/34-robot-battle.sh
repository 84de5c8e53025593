#!/usr/bin/env bash
# A short battle of two robot players (`ironvale battle --minutes 3`) prints
# the same lines on a second run and replays from its recording to the same
# minute lines and final state hash; so does the whole battle, to its winner
# (with the transport plane's air drop in its sixth minute); a set-up failure
# exits 1 with its reason. The runs alternate between one road search thread
# and four.
# The per-tick hashes of a robot battle across g++, clang and aarch64 are
# compared by the hash check's robot lines in steps 30 and 32; step 32 also
# plays this battle on aarch64 to the same final hash.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${IRONVALE_BUILD_DIR:-build/dev}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
host="$build/bin/ironvale"
timeout 300 "$host" battle --robots 2 --map 1 --minutes 3 --threads 4 --record "$work/robots.data" > "$work/live.txt" \
  2> "$work/live.err"
timeout 300 "$host" battle --robots 2 --map 1 --minutes 3 --threads 1 > "$work/again.txt" 2> /dev/null
timeout 300 "$host" replay "$work/robots.data" --map 1 --threads 1 > "$work/replay.txt" 2> /dev/null
if [ -s "$work/live.err" ]; then
  printf 'the robot battle printed warnings or debug lines:\n' >&2
  head -5 "$work/live.err" >&2
  exit 1
fi
keep() { grep -E '^(minute |result: |frames: |final state hash: )' "$1"; }
minutes=$(grep -c '^minute ' "$work/live.txt" || true)
if [ "$minutes" -ne 3 ] || ! grep -q '^final state hash: [0-9a-f]\{16\}$' "$work/live.txt"; then
  echo "the robot battle did not play its three minutes:" >&2
  cat "$work/live.txt" >&2
  exit 1
fi
if ! diff <(keep "$work/live.txt") <(keep "$work/again.txt") > "$work/diff.txt"; then
  echo "two runs of the robot battle differ:" >&2
  head -6 "$work/diff.txt" >&2
  exit 1
fi
if ! diff <(keep "$work/live.txt") <(keep "$work/replay.txt") > "$work/diff.txt"; then
  echo "the robot battle's replay differs from it:" >&2
  head -6 "$work/diff.txt" >&2
  exit 1
fi
grep -q '^checksum: verified$' "$work/replay.txt" || { echo "the robot recording's checksum is not verified" >&2; exit 1; }
timeout 300 "$host" battle --robots 2 --map 1 --threads 1 --record "$work/whole.data" > "$work/whole.txt" 2> /dev/null
timeout 300 "$host" replay "$work/whole.data" --map 1 --threads 4 > "$work/whole-replay.txt" 2> /dev/null
if ! grep -q '^result: team [12] wins at ' "$work/whole.txt" ||
  ! diff <(keep "$work/whole.txt") <(keep "$work/whole-replay.txt") > "$work/diff.txt"; then
  echo "the whole robot battle found no winner, or its replay differs from it:" >&2
  tail -3 "$work/whole.txt" >&2
  head -6 "$work/diff.txt" >&2
  exit 1
fi
# A campaign stage (in the novice mode too) and the training camp replay with
# the options the recording line names to the same lines.
for kind in "--campaign 2001 --minutes 2" "--campaign 2001 --novice --minutes 2" "--training"; do
  # shellcheck disable=SC2086 # the options are words
  timeout 300 "$host" battle $kind --threads 4 --record "$work/kind.data" > "$work/kind.txt" 2> "$work/kind.err"
  replay=$(sed -n 's/^recording: .*(replay it with: ironvale replay \(.*\))$/\1/p' "$work/kind.txt")
  # shellcheck disable=SC2086
  timeout 300 "$host" replay $replay --threads 1 > "$work/kind-replay.txt" 2> /dev/null
  if [ -s "$work/kind.err" ] || [ -z "$replay" ] || ! diff <(keep "$work/kind.txt") <(keep "$work/kind-replay.txt") > "$work/diff.txt"; then
    echo "the battle '$kind' and its replay '$replay' differ, or it printed warnings:" >&2
    head -6 "$work/diff.txt" "$work/kind.err" >&2
    exit 1
  fi
done
if "$host" battle --campaign 99 > /dev/null 2>&1; then
  echo "a campaign stage the stage table lacks was not refused" >&2
  exit 1
fi
# A map the map table lacks, and more robots than seats, are refused.
if "$host" battle --robots 2 --map 99 --minutes 1 > /dev/null 2>&1; then
  echo "a map the map table lacks was not refused" >&2
  exit 1
fi
if "$host" battle --robots 3 --map 1 --minutes 1 > /dev/null 2>&1; then
  echo "three robots on a two-seat map were not refused" >&2
  exit 1
fi
echo "robot battle: two runs and the replay agree ($(sed -n 's/^final state hash: //p' "$work/live.txt")); the whole battle" \
  "and its replay too ($(sed -n 's/^result: //p' "$work/whole.txt"), $(sed -n 's/^final state hash: //p' "$work/whole.txt"))"
