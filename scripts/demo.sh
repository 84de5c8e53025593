#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and runs the main job.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
# Without a command: play the bundled battle recording through the battle logic
# on the map it was recorded on (a recording does not name its map).
if [ "$#" -eq 0 ]; then
  set -- replay Resources/replay/BattleMessage.data --map 1
fi
build/release/bin/ironvale "$@"
