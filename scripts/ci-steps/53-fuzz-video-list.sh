#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the replay-log viewer's battle-list reader
# and its row texts, seeded with a reply of two battles and a reply without a list.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=video_list_reply
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j "$(nproc)"
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"L":[{"pid":3000000001,"url":"http://h/rec/2_77_1767225600","rid":31,"st":1000,"et":1125,"mid":0,"fog":1},{"pid":7,"url":"x","rid":1,"st":9,"et":2,"mid":12,"fog":true}]}}' \
  > "${corpus}/two-battles"
printf '%s' '{"status":{"flag":0},"data":{}}' > "${corpus}/no-list"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=4096 "${corpus}"
