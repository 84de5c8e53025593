#!/usr/bin/env bash
# The start of the game up to the hall through `ironvale run --main-server`:
# the tool hallservers serves the main, game and update servers and the hall
# and match sockets on 127.0.0.1; the login screen shows the notice board,
# whose button is tapped, the login state machine signs in in the
# device-id mode, and the scenes follow one
# another (splash, logo, loading scene, hall), the hall server accepts the
# login, the first round trip is measured and the match link the battle
# information names is connected. The run prints no warnings. Against a
# silent main server, game server, hall socket or match socket it ends soon,
# saying what it waited for. A silent hall socket takes each link and never
# answers its login: the run shows each link lost 15 s after its login, the
# reconnect ticks that make it again, then the hall-disconnect box, which
# ends it.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${IRONVALE_BUILD_DIR:-build/dev}
cmake --build "$build" --target ironvale_host hallservers -j 8 > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

output=$(scripts/run-hall.sh "$build" --seconds 12 --launch-mode 1 --writable "$work/run" 2> "$work/run.err")
scenes=$(sed -n 's/^  t=.* scene: //p' <<< "$output" | paste -sd ' ')
if [[ "$scenes" != "SdkLaunchScene LaunchScene LoadingScene HallScene" ]]; then
  printf 'ironvale run: scenes "%s" in:\n%s\n' "$scenes" "$output" >&2
  exit 1
fi
for pattern in '^  t=.* the notice board shows "Ironvale"$' \
               '^  t=.* its button is tapped$' \
               '^  t=.* the game server signs in player 7000000001; hall socket 127\.0\.0\.1:[0-9]+$' \
               '^  t=.* the hall server accepts the login$' \
               '^  t=.* first hall round trip: [0-9]+ ms$' \
               '^  t=.* the match link is connected$' \
               '^  t=.* login state 11 ASYNC_LOAD_RES_DONE$' \
               '^Running scene: HallScene; scene type 3$' \
               '^Hall logins accepted: 1; hall round trips: [1-9][0-9]*; match links connected: 1$'; do
  if ! grep -qE -- "$pattern" <<< "$output"; then
    printf 'ironvale run: no line matching "%s" in:\n%s\n' "$pattern" "$output" >&2
    exit 1
  fi
done
if grep -q '^[WD]/' "$work/run.err"; then
  echo "ironvale run --game-server warns or prints debug lines:" >&2
  cat "$work/run.err" >&2
  exit 1
fi
# Against a silent main server, game server, hall socket or match socket the
# run still ends within a minute, with exit code 1 and a line saying what it
# waited for (a match link made whose login is never answered included).
for silent in "main:the main server's answer to the login" "game:the game server's answer to the login" \
              "match:the match server's answer to the login"; do
  which=${silent%%:*}
  awaited=${silent#*:}
  started=$(date +%s)
  code=0
  output=$(scripts/run-hall.sh "$build" --silent "$which" --seconds 20 --launch-mode 1 --writable "$work/$which" 2>&1) ||
    code=$?
  elapsed=$(($(date +%s) - started))
  if [ "$code" -ne 1 ] || [ "$elapsed" -gt 60 ] ||
     ! grep -qF "ironvale run: the hall was not reached in 20.00 s of virtual time: waited" <<< "$output" ||
     ! grep -qF "for $awaited" <<< "$output"; then
    printf 'ironvale run against a silent %s: exit code %d after %d s, in:\n%s\n' "$which" "$code" "$elapsed" \
      "$output" >&2
    exit 1
  fi
done
# The hall socket silent: sixty links lost 15 s after their logins (the
# hall scene's at about 9 s, then one every 16 s), each made again by the
# first of its two reconnect ticks, then the box at the 120th tick, about
# 961 s after the first login. Five frames a second keep the run short in
# real time; the reconnect ticks are a second apart.
started=$(date +%s)
code=0
# The log goes apart: its lines would break into the printed ones.
output=$(scripts/run-hall.sh "$build" --silent hall --seconds 1200 --fps 5 --launch-mode 1 --writable "$work/hall" \
  2> "$work/hall.err") || code=$?
elapsed=$(($(date +%s) - started))
link=$(grep -E '^  t=.* (the hall link is lost|reconnect tick|the hall-disconnect box)' <<< "$output" |
  sed -E 's/^  t= *([0-9.]+) s  (.*)$/\1 \2/')
losses=$(grep -c ' the hall link is lost: its login had no answer for 15 s$' <<< "$link" || true)
connects=$(grep -cE ' reconnect tick [0-9]+ of 120 connects the hall link again$' <<< "$link" || true)
last=$(tail -n 1 <<< "$link")
if [ "$code" -ne 1 ] || [ "$elapsed" -gt 90 ] || [ "$losses" -ne 60 ] || [ "$connects" -ne 60 ] ||
   ! grep -qE '^9[5-9][0-9]\.[0-9]+ the hall-disconnect box shows ".+"$' <<< "$last" ||
   ! grep -qE ' reconnect tick 119 of 120 connects the hall link again$' <<< "$(tail -n 2 <<< "$link" | head -n 1)" ||
   ! grep -qE "^ironvale run: the hall was not reached in [0-9.]+ s of virtual time: waited [0-9.]+ s for the hall server's answer to the login on the hall socket [0-9.:]+; the hall-disconnect box showed at [0-9.]+ s$" "$work/hall.err"; then
  printf 'ironvale run against a silent hall socket: exit code %d after %d s, %d losses and %d reconnects, in:\n%s\n' \
    "$code" "$elapsed" "$losses" "$connects" "$output" >&2
  tail -n 3 "$work/hall.err" >&2
  exit 1
fi
# The first loss comes 15 s after the hall scene's login, the first reconnect a second later.
hall_at=$(sed -nE 's/^  t= *([0-9.]+) s  scene: HallScene$/\1/p' <<< "$output")
first_loss=$(sed -n '1s/ .*//p' <<< "$link")
first_connect=$(sed -n '2s/ .*//p' <<< "$link")
if ! awk -v hall="$hall_at" -v loss="$first_loss" -v connect="$first_connect" \
     'BEGIN { exit !(loss - hall > 14.5 && loss - hall < 16 && connect - loss > 0.9 && connect - loss < 1.3) }'; then
  printf 'ironvale run against a silent hall socket: the hall at %s s, its first loss at %s s and reconnect at %s s\n' \
    "$hall_at" "$first_loss" "$first_connect" >&2
  exit 1
fi
echo "the game starts up to the hall against the loopback servers; silent servers end the run with the reason," \
  "a silent hall socket after the reconnects with the box"
