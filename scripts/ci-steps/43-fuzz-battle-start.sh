#!/usr/bin/env bash
# Bounded fuzz run (about 20 s) of the battle start message reader, seeded with
# the start message of the bundled battle recording.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=battle_start
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j "$(nproc)"
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
# The recording's first record: [int32 length][the start message].
recording=Resources/replay/BattleMessage.data
length=$(od -An -tu4 -N4 "${recording}" | tr -d ' ')
# head reads the file and tail the whole pipe, so no side ends early with a
# broken pipe (which pipefail would report as a failure).
head -c "$((length + 4))" "${recording}" | tail -c +5 > "${corpus}/bundled-start"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time=20 -timeout=5 -rss_limit_mb=2048 -max_len=8192 "${corpus}"
