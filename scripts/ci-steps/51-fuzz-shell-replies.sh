#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the readers of the hall and match replies
# the game controller and the hall scene handle, seeded with one whole reply
# of each kind and one a byte short.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=shell_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j "$(nproc)"
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
# Little-endian ids followed by zero-filled bodies of each reply's length.
seed() {
  local name=$1 id=$2 length=$3
  python3 -c "import struct,sys; sys.stdout.buffer.write(struct.pack('<i', $id) + b'\x00' * ($length - 4))" \
    > "${corpus}/${name}"
}
seed login 20101 8
seed address 20301 366
seed address-short 20302 365
seed match-login 40301 16
seed ready-fail 40330 54
seed cancelled 40331 6
seed error 40333 5
seed room-update 40309 327
seed room-update-fixed 40309 57
seed select-list 40312 770
seed select-list-short 40312 761
seed game-start 40313 169
# An address whose host and token fill their fields without a zero byte.
python3 -c "import struct,sys; sys.stdout.buffer.write(struct.pack('<ihi', 20301, 1, 0) + b'h' * 150 + struct.pack('<Hi', 9, 3) + b't' * 200)" \
  > "${corpus}/address-full"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=2048 "${corpus}"
