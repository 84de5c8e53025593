#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the replies of finding,
# joining and founding an alliance: the alliance list ("1102"), an
# application ("1201"), an accepted invitation ("1302") and a founding
# ("1101"), seeded with one of each.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=alliance_join_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":1},"data":{"LS":[{"CID":5,"CNN":"Iron","CPT":2,"CNUM":17,"CJS":1,"CJP":1200,"CCT":0,"JID":0,"AID":0,"AVGP":1200},{"CID":6,"CNN":"\u8054\u76df","JID":3}],"CFG":{"CN":{"Min":4,"Max":12},"CC":{"1":300},"JP":0},"IT":[{"IID":30001,"IN":4,"AI":10}]}}' > "${corpus}/list"
printf '%s' '{"status":{"flag":1},"data":{"F":2,"AID":41}}' > "${corpus}/pending"
printf '%s' '{"status":{"flag":1},"data":{"F":0,"CID":5}}' > "${corpus}/granted"
printf '%s' '{"status":{"flag":1},"data":{"CID":6}}' > "${corpus}/accepted"
printf '%s' '{"status":{"flag":2,"content":"taken"}}' > "${corpus}/refused"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
