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
python3 - "${corpus}/bundled-start" <<'PY'
import struct, sys
data = open("Resources/replay/BattleMessage.data", "rb").read()
length = struct.unpack_from("<I", data, 0)[0]
open(sys.argv[1], "wb").write(data[4:4 + length])
PY
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time=20 -timeout=5 -rss_limit_mb=2048 -max_len=8192 "${corpus}"
