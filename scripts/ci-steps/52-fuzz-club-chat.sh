#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the chat-line reader of the hall and
# alliance sockets (world, alliance and private lines), the online answer and
# the exchange-message JSON readers, seeded with a whole line of each kind, one
# a byte short of its fixed part, one whose stated length runs past its end,
# two exchange texts and an alliance line that carries one.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=club_chat
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j "$(nproc)"
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
python3 - "${corpus}" <<'PY'
import struct, sys
corpus = sys.argv[1]
def line(text, stated):
    return (struct.pack('<i', 20203) + b'Ana'.ljust(50, b'\0') + struct.pack('<qihiiii', 7, 2, 1, 3, 4, 1200, 0)
            + b'Iron'.ljust(100, b'\0') + struct.pack('<iiI', 2, 10, stated) + text)
def world(text, stated):
    return (struct.pack('<i', 20201) + b'Ann'.ljust(50, b'\0') + struct.pack('<qihiiii', 7, 2, 1, 3, 4, 1200, 0)
            + b''.ljust(100, b'\0') + struct.pack('<iI', 10, stated) + text)
def private(text, stated):
    return (struct.pack('<i', 20205) + b'Bo'.ljust(50, b'\0') + struct.pack('<qiq', 9, 3, 7) + b'x' * 118
            + struct.pack('<iI', 10, stated) + text)
seeds = {
    'whole': line(b'hello', 5),
    'world': world(b'hi', 2),
    'world-short': world(b'', 0)[:191],
    'private': private(b'hey', 3),
    'private-overstated': private(b'hey', 1000),
    'fixed-short': line(b'', 0)[:195],
    'overstated': line(b'abc', 1000),
    'exchange-new': b'{"Type":5,"Data":{"TradeId":12,"EndTime":99}}',
    'exchange-closed': b'{"Type":6,"Data":{"TradeId":12}}',
    'exchange-line': line(b'{"Type":5,"Data":{"TradeId":12,"EndTime":99}}', 45),
}
for name, data in seeds.items():
    open(f'{corpus}/{name}', 'wb').write(data)
PY
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=1024 "${corpus}"
