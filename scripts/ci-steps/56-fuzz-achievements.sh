#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the achievements page's readers: the
# "20501" reply, the chest definitions and the table's rewards JSON, seeded
# with a reply, the packaged chest row and a rewards list.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=achievement_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"L":[{"AC":1,"S":1,"AN":20,"ST":1},{"AC":3,"S":3,"AN":9000,"ST":0}],"TT":{"TGL":0,"TS":4,"TST":1}}}' > "${corpus}/list"
printf '%s' '{"1":{"TotalStar":3,"A1":[{"T":1,"ID":1,"N":500}],"A2":[{"T":1,"ID":3,"N":20}],"A3":[{"T":7,"ID":0,"N":50}]},"2":{"TotalStar":6}}' > "${corpus}/chests"
printf '%s' '[{"T":1,"ID":1,"N":100},{"T":2,"ID":30001,"N":2}]' > "${corpus}/rewards"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
