#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the hall server's messages:
# the common push (20102) of each kind, the kick-off (20104), the go-room
# reply (20303), the battle history's page ("10301") and the drawing-design
# result ("20007"), seeded with one of each.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=hall_pushes
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
push() { printf '\x86\x4e\x00\x00%s' "$2" > "${corpus}/$1"; }
push invite '{"PushId":3,"PushBody":{"RoomId":1001,"RoomType":201,"MatchServerId":1,"Photo":3,"PhotoFrame":1,"Phase":2003,"NickName":"Peer","InviteType":1,"PlayerNum":1,"MaxPlayerNum":6,"MapId":5001}}'
push system '{"PushId":2,"PushBody":{"MsgTime":1735600000,"MsgId":"m1","MsgType":2,"MsgData":{"Text":"hi"}}}'
push money '{"PushId":11,"PushBody":{"3":500}}'
printf '\x88\x4e\x00\x00\x01\x00\x00\x00' > "${corpus}/kickoff"
printf '%s' '{"status":1,"data":{"List":[{"I":5000000000,"R":1,"T":150,"M":1,"N":120,"E":1735600000,"L":[[21001,3],[21002,4]],"S":2}]}}' > "${corpus}/records"
printf '%s' '{"data":{"PA":1,"DRW":{"ID":7,"TM":60}}}' > "${corpus}/design"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
