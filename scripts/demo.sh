#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and runs the main job.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
# The host logs info lines and above; `--verbose` alone runs the same demo
# with the debug lines as well.
verbose=()
if [ "$#" -eq 1 ] && [ "$1" = "--verbose" ]; then
  verbose=(--verbose)
  shift
fi
if [ "$#" -ne 0 ]; then
  exec build/release/bin/ironvale "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Without a command: a battle of two computer players on map 1 to its end or
# time limit, recorded, then its replay, whose final state hash must agree ...
build/release/bin/ironvale battle --robots 2 --map 1 --record "$work/robots.data" "${verbose[@]}" | tee "$work/robots.txt"
echo
build/release/bin/ironvale replay "$work/robots.data" --map 1 "${verbose[@]}" | tee "$work/replay.txt"
live=$(sed -n 's/^final state hash: //p' "$work/robots.txt")
replayed=$(sed -n 's/^final state hash: //p' "$work/replay.txt")
if [ -n "$live" ] && [ "$live" = "$replayed" ]; then
  echo "the robot battle and its replay agree on the final state hash $live"
else
  echo "the robot battle ($live) and its replay ($replayed) disagree" >&2
  exit 1
fi
echo
# ... then play the bundled battle recording through the battle logic
# on the map it was recorded on (a recording does not name its map) ...
build/release/bin/ironvale replay Resources/replay/BattleMessage.data --map 1 "${verbose[@]}"
# ... then a player's seat against a robot, the battle shown through the
# battle scene and its HUD and played by the HUD tour's touch script (home,
# the building tab, the settings screen opened and closed, select all, a
# rally call, the buildings up to the missile centre dragged from their
# cards, the missile fired and the battle's first radar dropped by drags),
# for six battle minutes to the battle server's report and the result screen; the
# stored result ("10303") offers the recording, which its replay button
# downloads from the loopback server and plays through the spectator HUD at
# 4x to the same final state hash, and the replay ends on the stored result;
# then the headless replay of its recording to the same final state hash ...
echo
build/release/bin/ironvale battle --player --robots 1 --map 1 --minutes 6 --touches scripts/touches/battle-hud.touches \
  --record "$work/seat.data" "${verbose[@]}" | tee "$work/seat.txt"
build/release/bin/ironvale replay "$work/seat.data" --map 1 "${verbose[@]}" > "$work/seat-replay.txt"
seat=$(sed -n 's/^final state hash: //p' "$work/seat.txt")
if [ -n "$seat" ] && [ "$seat" = "$(sed -n 's/^final state hash: //p' "$work/seat-replay.txt")" ]; then
  echo "the player's battle and its replay agree on the final state hash $seat"
else
  echo "the player's battle and its replay disagree" >&2
  exit 1
fi
# ... then start the game up to the hall against the loopback main, game and
# update servers and hall and match sockets of the hallservers tool: the login
# screen shows the main server's notice and closes it by its button, then the
# login state machine signs in with the device id, then in a second run with an
# account typed into the login box (the password kept only in sealed form).
echo
scripts/run-hall.sh build/release --seconds 12 --launch-mode 1 --writable "$work/run" "${verbose[@]}"
echo
scripts/run-hall.sh build/release --seconds 12 --launch-mode 1 --writable "$work/account" --login-mode 2 \
  --account 13800000000 --password "demo-$RANDOM" "${verbose[@]}"
# ... and through the Tencent login over the desktop stand-in of the channel
# SDK: WeChat chosen in the login-path box, the SDK's code sent to the main
# server, then a returning start signing in with the openid the main server
# returned (kept only in sealed form), without the SDK.
echo
scripts/run-hall.sh build/release --seconds 12 --launch-mode 1 --writable "$work/tencent" --login-mode 7 --path 2 \
  "${verbose[@]}"
echo
scripts/run-hall.sh build/release --seconds 12 --launch-mode 1 --writable "$work/tencent" --login-mode 7 \
  "${verbose[@]}"
# ... a new player: the game server signs in an account without a role, the
# role creation screen takes a head and a name rolled with the dice, the
# campaign opening plays, and the tutorial battle follows: its command
# loading screen, command panel and campaign loading screen, then every step
# of the tutorial followed by the host's touches until its last step ends the
# battle and the player is back in the hall.
echo
scripts/run-hall.sh build/release --seconds 120 --launch-mode 1 --writable "$work/new" --new-player "${verbose[@]}"
# ... an update of 6 MiB: the update screen asks, downloads and restarts the
# client into a second login.
echo
scripts/run-hall.sh build/release --seconds 40 --launch-mode 1 --writable "$work/update" --update "${verbose[@]}"
# ... then the scripted hall tour after the start-up to the hall: the
# settings window, the bottom buttons' screens and back, the battle tab's
# single-player and multiplayer menus, a quick match cancelled from its float
# and one waited out to the ready check, a gold offer bought in the mall, an
# achievement claimed in the grow-up window, an event's reward received, a
# competition battle watched and its recording replayed, a quick match
# through the unit selection into its battle, the training camp's battle and
# result, a battle against robots, the ranked team lobby's matching and its
# cancel, and the campaign's chapter map with its box and a campaign battle
# won up to its next stage, each step printed as it is played.
echo
scripts/run-hall.sh build/release --seconds 180 --launch-mode 1 --writable "$work/tour" --tour "${verbose[@]}"
