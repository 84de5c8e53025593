#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the ranked-matching replies:
# the robot battle's records of a map ("11601") and the rank values
# ("11306"), seeded with one of each.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=rank_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"L":[{"PId":5,"NN":"Ace","UT":59,"D":[3,3,1]},{"PId":6,"NN":"Bo","UT":3600}]}}' > "${corpus}/records"
printf '%s' '{"status":{"flag":0},"data":{"PP":2003,"TPP":3002}}' > "${corpus}/ranks"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
