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
# Without a command: play the bundled battle recording through the battle logic
# on the map it was recorded on (a recording does not name its map) ...
build/release/bin/ironvale replay Resources/replay/BattleMessage.data --map 1 "${verbose[@]}"
# ... then start the game up to the hall against the loopback game server and
# hall and match sockets of the hallservers tool; the host ends the login.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo
scripts/run-hall.sh build/release --seconds 7 --launch-mode 1 --writable "$work/run" "${verbose[@]}"
