#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the chat-line reader of the hall and
# alliance sockets (world, alliance and private lines), the online answer and
# the exchange-message JSON readers, seeded with a whole line of each kind, one
# a byte short of its fixed part, one whose stated length runs past its end,
# two exchange texts and alliance lines that carry one: whole, after a space,
# a tab or a newline, before a space, padded past 100 characters with a tail
# that is no JSON, and the same from sender 0.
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
def line(text, stated=None, sender=7):
    stated = len(text) if stated is None else stated
    return (struct.pack('<i', 20203) + b'Ana'.ljust(50, b'\0') + struct.pack('<qihiiii', sender, 2, 1, 3, 4, 1200, 0)
            + b'Iron'.ljust(100, b'\0') + struct.pack('<iiI', 2, 10, stated) + text)
def world(text, stated):
    return (struct.pack('<i', 20201) + b'Ann'.ljust(50, b'\0') + struct.pack('<qihiiii', 7, 2, 1, 3, 4, 1200, 0)
            + b''.ljust(100, b'\0') + struct.pack('<iI', 10, stated) + text)
def private(text, stated):
    return (struct.pack('<i', 20205) + b'Bo'.ljust(50, b'\0') + struct.pack('<qiq', 9, 3, 7) + b'x' * 118
            + struct.pack('<iI', 10, stated) + text)
exchange = b'{"Type":5,"Data":{"TradeId":12,"EndTime":99}}'
seeds = {
    'whole': line(b'hello', 5),
    'world': world(b'hi', 2),
    'world-short': world(b'', 0)[:191],
    'private': private(b'hey', 3),
    'private-overstated': private(b'hey', 1000),
    'fixed-short': line(b'', 0)[:195],
    'overstated': line(b'abc', 1000),
    'exchange-new': exchange,
    'exchange-closed': b'{"Type":6,"Data":{"TradeId":12}}',
    'exchange-line': line(exchange, 45),
    'exchange-line-space': line(b' ' + exchange),
    'exchange-line-tab': line(b'\t' + exchange),
    'exchange-line-newline': line(b'\n' + exchange),
    'exchange-line-trailing-space': line(exchange + b' '),
    'exchange-line-padded': line(exchange.ljust(100) + b'x'),
    'exchange-line-system': line(exchange, sender=0),
    'exchange-line-system-newline': line(b'\n' + exchange, sender=0),
    'exchange-line-system-padded': line(exchange.ljust(100) + b'x', sender=0),
}
for name, data in seeds.items():
    open(f'{corpus}/{name}', 'wb').write(data)
PY
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=1024 "${corpus}"
