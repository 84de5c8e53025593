#!/usr/bin/env bash
# The player's seat of `ironvale battle`: a battle against a robot shown
# through the battle scene and its HUD, played by the HUD tour's touch script.
# It prints the loading steps, the start and its sequence, every touch played
# with the requests it sent (the settings screen opened by its button; the
# buildings up to the missile centre placed by dragging their cards, the
# missile fired and, five battle minutes in, the radar dropped by drags), the
# HUD's money, population and clock every battle minute, and no warnings or
# debug lines; the rally call goes into the stream (the replay must play it to
# the same hash, as every order); a second run
# prints the same lines, and its recording replays to the same minute lines
# and final state hash. A script with a line it does not understand is refused
# with the line's number.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${IRONVALE_BUILD_DIR:-build/dev}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
host="$build/bin/ironvale"
seat=(battle --player --robots 1 --map 1 --minutes 6 --touches scripts/touches/battle-hud.touches)
timeout 300 "$host" "${seat[@]}" --record "$work/seat.data" > "$work/live.txt" 2> "$work/live.err"
timeout 300 "$host" "${seat[@]}" > "$work/again.txt" 2> /dev/null
timeout 300 "$host" replay "$work/seat.data" --map 1 > "$work/replay.txt" 2> /dev/null
fail() {
  echo "$1" >&2
  cat "$work/live.txt" >&2
  exit 1
}
if grep -q '^[WDE]/' "$work/live.err"; then
  printf 'the player seat printed warnings or debug lines:\n' >&2
  grep '^[WDE]/' "$work/live.err" | head -5 >&2
  exit 1
fi
for line in 'loading: 100 %' 'touch: 10 tap guide_battle_home' 'touch: 12 tap guide_battle_tabBuilding' \
  'touch: 16 tap battle_item_setting; the battle settings screen is open' 'touch: 18 tap m_pBtnClose' \
  'touch: 22 tap battle_item_together; sent 70127' \
  'touch: 25 drag guide_battle_unitCard_11003 map 840 924; sent 70101' \
  'touch: 115 drag guide_battle_unitCard_12007 map 321 1131; sent 70101' \
  'touch: 215 drag battle_item_missile map 560 1200; sent 70128' \
  'touch: 312 drag guide_battle_radar_btn map 1200 800; sent 70138'; do
  grep -qxF -- "$line" "$work/live.txt" || fail "the player seat did not print \"$line\":"
done
grep -q '^start: the battle started ' "$work/live.txt" || fail "the player seat did not print the start:"
grep -q '^start sequence: over at battle time ' "$work/live.txt" || fail "the start sequence did not end:"
hud=$(grep -c '^  minute [0-9]* on the HUD: money [0-9]*, population [0-9]*/[0-9]*, clock [0-9][0-9]:[0-9][0-9]$' \
  "$work/live.txt" || true)
[ "$hud" -eq 6 ] || fail "the HUD's money, population and clock were not printed for each of six minutes:"
if grep -q 'its node is not shown' "$work/live.txt"; then fail "a touch found no node:"; fi
keep() { grep -E '^(loading: |touch: |minute |  minute |result: |frames: |final state hash: )' "$1"; }
if ! diff <(keep "$work/live.txt") <(keep "$work/again.txt") > "$work/diff.txt"; then
  echo "two runs of the player seat differ:" >&2
  head -6 "$work/diff.txt" >&2
  exit 1
fi
logic() { grep -E '^(minute |result: |frames: |final state hash: )' "$1"; }
if ! diff <(logic "$work/live.txt") <(logic "$work/replay.txt") > "$work/diff.txt"; then
  echo "the player seat's replay differs from it:" >&2
  head -6 "$work/diff.txt" >&2
  exit 1
fi
grep -q '^checksum: verified$' "$work/replay.txt" || { echo "the seat's recording checksum is not verified" >&2; exit 1; }
printf '10 tap guide_battle_home\n11 swipe map 1 2\n' > "$work/bad.touches"
if "$host" battle --player --robots 1 --map 1 --touches "$work/bad.touches" > /dev/null 2> "$work/bad.err"; then
  echo "a touch script with an unknown touch was not refused" >&2
  exit 1
fi
grep -q 'line 2: unknown touch "swipe"' "$work/bad.err" || { echo "the refusal did not name line 2:" >&2; cat "$work/bad.err" >&2; exit 1; }
if "$host" battle --player --robots 1 --map 1 > /dev/null 2>&1; then
  echo "a player seat without a touch script was not refused" >&2
  exit 1
fi
echo "player seat: two runs and the replay agree ($(sed -n 's/^final state hash: //p' "$work/live.txt"))"
