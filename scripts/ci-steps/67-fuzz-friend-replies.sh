#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the friends screens' reply
# readers: the friend list ("1501"), a sent request ("1602"), the trade
# history ("1606") and the held counts ("10603"), seeded with one of each.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=friend_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"LS":[{"T":4,"PID":"700","SID":3,"NN":"Ann","PT":2,"PF":5,"SX":1,"PE":1200,"CID":9,"CNN":"Iron","OT":59,"FCL":10,"IID":40001,"IN":2,"OPID":77},{"T":1,"PID":"701","OPID":78}],"IT":[{"IT":1,"NN":"#fdc=1#Bob","IID":40001,"RT":1}]}}' > "${corpus}/list"
printf '%s' '{"status":{"flag":0},"data":{"AID":12}}' > "${corpus}/sent"
printf '%s' '{"status":{"flag":0},"data":[{"Type":2,"ItemId":40001,"ItemNum":1,"Time":90000},{"Type":1,"ItemId":40002,"ItemNum":3,"Time":10}]}' > "${corpus}/trades"
printf '%s' '{"status":{"flag":0},"data":{"LS":[{"IId":40001,"IN":3},{"IId":40002,"IN":0}]}}' > "${corpus}/counts"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
