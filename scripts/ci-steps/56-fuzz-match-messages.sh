#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the readers of every match-socket reply and
# push and of the hall's room-server address, seeded with one whole message of
# each kind and one a byte short.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=match_messages
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
# Little-endian ids followed by zero-filled bodies of each message's length.
seed() {
  local name=$1 id=$2 length=$3
  python3 -c "import struct,sys; sys.stdout.buffer.write(struct.pack('<i', $id) + b'\x00' * ($length - 4))" \
    > "${corpus}/${name}"
}
seed login 40301 16
seed team-state 40306 16
seed ready-list 40308 270
seed ready-list-short 40308 7
seed room-state 40309 327
seed room-state-short 40309 64
seed select-list 40312 770
seed game-start 40313 169
seed start-reply 40315 8
seed room-list 40317 100
seed open-state 40318 5
seed status 40320 6
seed entered 40322 135
seed entered-short 40322 134
seed left 40323 21
seed side 40326 22
seed robot-level 40328 14
seed ready-fail 40330 54
seed chat 40401 264
seed swapped 40402 20
seed tech 40403 16
seed ready 40407 12
seed rooms-address 20304 368
seed rooms-address-short 20304 367
# A room-server address whose host and token fill their fields without a zero byte.
python3 -c "import struct,sys; sys.stdout.buffer.write(struct.pack('<ih', 20304, 1) + b'\x00' * 4 + b'h' * 150 + struct.pack('<i', 9) + b'\x00' * 4 + b't' * 200)" \
  > "${corpus}/rooms-address-full"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=2048 "${corpus}"
