#!/usr/bin/env bash
# After the player's seat of `ironvale battle`: the loopback battle server's
# report ends the battle on its result screen (a draw at the time limit, the
# rewards of a draw, add friend and report, a row a player with the own row
# marked); the game server's stored result ("10303" with the record id and
# the player's id) offers the replay, whose button downloads the recording
# from the loopback server and plays it through the spectator HUD at 4x to
# the battle's final state hash; the replay's end asks for the stored result
# again ({"I","ID","RID"}) and shows the same rows. Nothing on the way prints
# a warning or a debug line.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${IRONVALE_BUILD_DIR:-build/dev}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
timeout 300 "$build/bin/ironvale" battle --player --robots 1 --map 1 --minutes 6 \
  --touches scripts/touches/battle-hud.touches > "$work/seat.txt" 2> "$work/seat.err"
fail() {
  echo "$1" >&2
  grep -v '^  minute \|^minute ' "$work/seat.txt" >&2
  exit 1
}
if grep -q '^[WDE]/' "$work/seat.err"; then
  printf 'the seat after the battle printed warnings or debug lines:\n' >&2
  grep '^[WDE]/' "$work/seat.err" | head -5 >&2
  exit 1
fi
hash=$(sed -n 's/^final state hash: //p' "$work/seat.txt")
[ -n "$hash" ] || fail "the battle printed no final state hash:"
id=$(sed -n 's/^stored result: "10303" {"I":1,"ID":\([0-9]*\)} from the game server.*/\1/p' "$work/seat.txt")
[ -n "$id" ] || fail "the stored result was not asked for by record id and player id:"
for line in \
  'result screen: a draw after 06:00 (battle class 10), coin 150, experience 30; buttons: add friend, report' \
  'stored result: a draw after 06:00 (battle class 10), coin 150, experience 30; buttons: replay, add friend' \
  "replay: over at battle time 360.0 s at 4X, final state hash $hash (the same as the battle's)" \
  "replay result: \"10303\" {\"I\":1,\"ID\":$id,\"RID\":0} from the game server" \
  'replay result: a draw after 06:00 (battle class 10), coin 150, experience 30; buttons: replay, add friend'; do
  grep -qxF -- "$line" "$work/seat.txt" || fail "the seat did not print \"$line\":"
done
grep -q '^replay: the recording downloaded and copied to BattleMessage.data, map 1, 360 s, speed 4X on the spectator HUD$' \
  "$work/seat.txt" || fail "the replay did not start from the download at 4x:"
# Six battle minutes at 4x: 90 s of virtual time, well under two minutes.
played=$(sed -n 's/^replay: played in \([0-9]*\)\.[0-9] s of virtual time$/\1/p' "$work/seat.txt")
{ [ -n "$played" ] && [ "$played" -lt 120 ]; } || fail "the replay did not play at 4x:"
# The same two rows on each screen, the own one marked.
rows() { sed -n "/^$1: a /,/^[a-z]/p" "$work/seat.txt" | grep '^  row '; }
live=$(rows 'result screen')
[ "$(grep -c '^  row ' <<< "$live")" -eq 2 ] || fail "the result screen did not show two rows:"
[ "$(grep -c ' (own row)$' <<< "$live")" -eq 1 ] || fail "the result screen did not mark the own row once:"
grep -q '^  row [0-9]: Commander, score [0-9]* (own row)$' <<< "$live" || fail "the own row is not the player's:"
[ "$(rows 'stored result')" = "$live" ] || fail "the stored result's rows differ from the battle's:"
[ "$(rows 'replay result')" = "$live" ] || fail "the replay's result rows differ from the battle's:"
echo "seat result and replay: the result screen, the stored result and its replay at 4x agree ($hash)"
