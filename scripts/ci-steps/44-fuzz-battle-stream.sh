#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the whole battle stream a client receives
# (handshake, start, echoes, frame ends, recovery replies), seeded with the
# bundled battle recording.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=battle_stream
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j "$(nproc)"
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
recording=Resources/replay/BattleMessage.data
cp "${recording}" "${corpus}/bundled-recording"
length=$(stat -c %s "${recording}")
echo "-- fuzzing ${target}"
# The battle's own log lines would drown the fuzzer's report.
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=10 -rss_limit_mb=2048 -max_len=$((length * 2)) \
  "${corpus}" 2> >(grep -v '^[IWE]/' >&2)
