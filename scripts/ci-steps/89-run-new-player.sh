#!/usr/bin/env bash
# A new player's start through `ironvale run --new-player` against hallservers
# --new-player, whose game server signs in an account without a role: the
# login screen opens the role creation screen, the host picks the second head,
# confirms it, rolls a name with the dice and starts; the game server accepts
# the role, the campaign opening plays to its end and the game server is asked
# for the tutorial battle ("10305"). The tutorial battle (stage 1000, a
# commanded stage) shows the command loading screen, then the command panel
# with the HUD hidden (the stage's guide beside the tutorial, rows 40001 to
# 40003, brings it up), whose start button the host taps, then the campaign
# loading screen for 6 s; the host follows the tutorial by touches, and every
# step of the packaged tutorial (csv/CFGGuide.csv, guide 3 from row 30001)
# passes in its order, until its last step ends the battle and the client is
# back in the hall. Its harvester step waits for one harvester more than the
# stage starts with: the host has it produced by touching the soldier tab and
# the harvester's card where the produce step's arrow points. The run prints
# no warnings and no debug lines.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${IRONVALE_BUILD_DIR:-build/dev}
cmake --build "$build" --target ironvale_host hallservers -j 8 > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  printf 'ironvale run --new-player: %s in:\n%s\n' "$1" "$output" >&2
  exit 1
}
output=$(scripts/run-hall.sh "$build" --seconds 120 --launch-mode 1 --new-player --writable "$work/run" \
  2> "$work/run.err") || fail "the run failed ($(cat "$work/run.err" | tail -1))"

# The lines, in this order.
expected=(
  'login state 11 ASYNC_LOAD_RES_DONE'
  'the role creation screen opens'
  'head 2 is picked'
  'the head is confirmed'
  'the dice rolls the name "Brightmoor"; the start button is tapped'
  'the campaign opening plays (player "Brightmoor", head 2)'
  'the game server is asked for the tutorial battle ("10305")'
  'the command loading screen shows'
  'the command loading screen ends: the battle time runs'
  'the command panel shows, the HUD hidden'
  "tutorial: touches the command panel's start button"
  'the command panel hides, the HUD shows'
  'the campaign loading screen shows'
  'the campaign loading screen hides after 6.0 s'
)
# The tutorial's steps from the table, following each row's next step.
mapfile -t steps < <(awk -F, 'NR > 4 { next_of[$1] = $3 } END { for (id = 30001; id != 0 && id in next_of; id = next_of[id]) print id }' \
  Resources/csv/CFGGuide.csv)
[ "${#steps[@]}" -gt 40 ] || fail "the packaged tutorial has ${#steps[@]} steps"
lines=$(sed -n 's/^  t= *[0-9.]* s  //p' <<< "$output")
at=0
while IFS= read -r line; do
  [ "$at" -lt "${#expected[@]}" ] && [ "$line" = "${expected[$at]}" ] && at=$((at + 1))
done <<< "$lines"
[ "$at" -eq "${#expected[@]}" ] || fail "no line \"${expected[$at]}\" in its place"
seen=$(grep -E '^tutorial: step 3[0-9]{4}$' <<< "$lines" | sed 's/^tutorial: step //' | tr '\n' ' ')
[ "$seen" = "$(printf '%s ' "${steps[@]}")" ] || fail "the steps seen were not the tutorial's ${#steps[@]} steps in order"
# The harvester's produce step (kind 8 of type 20001) is passed by touches,
# and only then the harvester step (kind 17).
produce=$(awk -F, '$1 ~ /^3[0-9][0-9][0-9][0-9]$/ && $4 == 8 && $9 == 20001 { print $1; exit }' Resources/csv/CFGGuide.csv)
harvest=$(awk -F, '$1 ~ /^3[0-9][0-9][0-9][0-9]$/ && $4 == 17 { print $1; exit }' Resources/csv/CFGGuide.csv)
[ -n "$produce" ] && [ -n "$harvest" ] || fail "the tutorial has no step that has a harvester produced"
between=$(sed -n "/^tutorial: step $produce\$/,/^tutorial: step $harvest\$/p" <<< "$lines")
grep -qx 'tutorial: touches where the arrow points' <<< "$between" ||
  fail "no touch had the harvester of step $produce produced before step $harvest"
grep -qx 'tutorial: step 40001' <<< "$lines" || fail "the stage's guide beside the tutorial did not start"
grep -qx 'tutorial: step 40003' <<< "$lines" || fail "the building hints beside the tutorial did not start"
grep -qE '^the tutorial battle is over \([0-9]+ steps, [0-9]+ touches\): back in the hall$' <<< "$lines" ||
  fail "the battle did not end in the hall"
grep -qx 'Running scene: HallScene; scene type 3' <<< "$output" || fail "the hall is not running at the end"
if grep -q '^[WD]/' "$work/run.err"; then
  echo "ironvale run --new-player warns or prints debug lines:" >&2
  cat "$work/run.err" >&2
  exit 1
fi
echo "a new player creates the role, the campaign opening leads to the tutorial battle, whose ${#steps[@]} steps" \
  "pass by the host's touches until the battle ends in the hall"
