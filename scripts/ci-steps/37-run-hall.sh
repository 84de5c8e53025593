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
# saying what it waited for.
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
              "hall:the hall server's answer to the login" "match:the match server's answer to the login"; do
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
echo "the game starts up to the hall against the loopback servers; silent servers end the run with the reason"
