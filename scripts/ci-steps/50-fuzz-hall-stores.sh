#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the hall stores' outside inputs: the room
# list reply's bytes and the technology, group, card, luck-draw and soldier
# replies, seeded with a small input of each kind.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=hall_store_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 6
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
# Message 40317 with one room record.
printf '\x7d\x9d\x00\x00\x04\x03\x02\x01North Gate\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\xb9\x0b\x00\x00\x01\x00\x03\x00\x08\x00\x02\x00' > "${corpus}/rooms"
printf '%s' '{"L":[{"SI":501,"LV":2}],"D":{"SI":502,"LT":60},"U":[{"SI":501,"LT":5}]}' > "${corpus}/technology"
printf '%s' '{"data":{"IFO":{"PID":"1234567890123","SE":2,"NN":"Vale"},"CLUB":{"CID":5},"SIFO":[0,5,7]}}' > "${corpus}/card"
printf '%s' '{"G":[{"T":1,"UL":"21001,22001"}],"L":[{"I":1,"T":1,"N":100,"M":10,"EN":"1/10"}]}' > "${corpus}/groups-draws"
printf '%s' '{"PA":[21001],"L":[{"UT":21001,"SK":[{"I":1,"AT":[{"I":2,"S":3}]}]}],"DI":[{"I":40001}]}' > "${corpus}/soldiers"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
