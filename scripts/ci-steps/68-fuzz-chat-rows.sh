#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the hall chat rows' readers:
# the notice JSON of each kind, exchange requests, typed lines and the head
# menu's relation reply and the private tab's profile reply, seeded with one
# of each.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=chat_rows
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"Type":2,"Data":{"GroupId":1,"Name":"Bo","Item":[{"Id":30001,"Num":2},{"Id":30002,"Num":5}]}}' > "${corpus}/club"
printf '%s' '{"Type":4,"Data":{"Name":"Bo","GroupId":2,"InviteName":"Cy"}}' > "${corpus}/invite"
printf '%s' '{"worldType":2,"NickName":"Ann","RoomId":7,"RoomType":2,"MatchServerId":3}' > "${corpus}/battle"
printf '%s' '{"clubType":2,"NickName":"Ann","Expire":1}' > "${corpus}/lapsed"
printf '%s' '{"worldType":1,"Msg":"news"}' > "${corpus}/push"
printf '%s' '{"Type":5,"Data":{"TradeId":12,"EndTime":1700000000,"AppItemId":30001,"AccItemId":30002,"Name":"Bo","PlayerId":"77"}}' > "${corpus}/exchange"
printf '%s' 'hi#img=100##fdc=1#x#/fdc#' > "${corpus}/typed"
printf '%s' '{"status":{"flag":1},"data":{"L":[{"PID":"9","SID":2,"F":0,"C":1}]}}' > "${corpus}/relations"
printf '%s' '{"status":{"flag":1},"data":{"L":[{"PID":"9","SID":2,"N":"Ann","TD":3,"H":1200,"TS":"","P":2,"PF":1,"S":1}]}}' > "${corpus}/profiles"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
