#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the battle result readers: the battle
# server's report 80026 and the stored result JSON, with the sides, MVP and
# rank figures made from them; seeded with a two-player report and a stored
# result that holds a recording.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=battle_result
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
python3 - "${corpus}/report" <<'PY'
import struct, sys
head = struct.pack('<i16xhihii', 80026, 1, 600, 150, 7, 99)
rec = b''.join(struct.pack('<qihh2xih2xiii', 100 + k, 50, 3, 2, 400, 1, 5, 6, 7) for k in range(2))
open(sys.argv[1], 'wb').write(head + rec + b'\0' * 10)
PY
printf '%s' '{"data":{"R":1,"T":1,"L":60,"VL":"https://x/r.data","FOG":1,"MID":0,"List":[{"PID":"8589934593","T":1,"F":5,"M":1},{"PID":"2","T":2}]},"Win":{"Mvp":3},"MinPhase":5}' > "${corpus}/stored"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=4096 "${corpus}"
