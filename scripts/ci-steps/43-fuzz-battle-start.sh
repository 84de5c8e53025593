#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the battle start message reader, seeded with
# the start message of the bundled battle recording.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=battle_start
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j "$(nproc)"
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
# The recording's start record, [int32 length][the start message], comes first
# or after the 16 bytes of the replay maker's checksum notice (id 900002).
recording=Resources/replay/BattleMessage.data
offset=0
if [ "$(od -An -tu4 -j4 -N4 "${recording}" | tr -d ' ')" = 900002 ]; then offset=16; fi
length=$(od -An -tu4 -j"${offset}" -N4 "${recording}" | tr -d ' ')
# head reads the file and tail the whole pipe, so no side ends early with a
# broken pipe (which pipefail would report as a failure).
head -c "$((offset + length + 4))" "${recording}" | tail -c +"$((offset + 5))" > "${corpus}/bundled-start"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=8192 "${corpus}"
