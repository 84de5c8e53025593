#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the battle chat echo 80002 and the chat
# line made from it, seeded with a whole echo, one of exactly the header and
# one a byte short.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=battle_chat
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
echo_of() {
  local name=$1 scope=$2 text=$3
  python3 -c "import struct,sys; sys.stdout.buffer.write(struct.pack('<iiiqh', 80002, 7, 700, 12, $scope) + b'$text')" \
    > "${corpus}/${name}"
}
echo_of team-line 1 'go'
echo_of all-line 0 'hello'
echo_of forged-span 1 '#/fdc##fdc=161#x'
echo_of header-only 0 ''
python3 -c "import sys; sys.stdout.buffer.write(b'\x82\x38\x01\x00' + b'\x00' * 17)" > "${corpus}/short"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=512 "${corpus}"
