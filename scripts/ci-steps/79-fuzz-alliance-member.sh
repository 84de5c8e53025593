#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the alliance member page's
# readers: the "1202" member data, the "1402" box and "1403" warehouse items
# and the "1404" arms record pages, seeded with a reply of each kind.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=alliance_member_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":1},"data":{"LS":[{"MID":1,"PID":"5","SID":3,"MJ":4,"MS":2,"MI":1,"MON":0,"PNN":"a","PT":1,"PF":1,"PP":1200,"PSX":1,"AID":4}],"MYCJ":1,"MBNUM":{"1":1,"4":9},"CJA":{"ILV":2,"ASIL":100,"IL":250,"USIL":100,"ILT":60,"CID":7},"CFG":{"MaxM":30}}}' > "${corpus}/members"
printf '%s' '{"data":{"IT":[{"IID":40001,"IN":3,"AI":5},{"IID":1}],"CJA":{"ASIL":0}}}' > "${corpus}/box"
printf '%s' '{"data":{"IT":[{"IID":40001,"IN":2,"AI":-1},[],7]}}' > "${corpus}/warehouse"
printf '%s' '{"data":{"LS":[{"RT":1,"PNN":"#fdc=1#x","CJ":2,"CT":86400,"PID":9,"IT":[{"T":1,"ID":3,"N":5}]},{}]}}' > "${corpus}/record"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
