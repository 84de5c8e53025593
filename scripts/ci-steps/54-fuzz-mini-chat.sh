#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the offline private lines reply and the
# hall mini chat's display line, seeded with a reply of two senders, typed
# text with emoticons, a world push, a battle invitation and alliance notices.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=mini_chat
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
python3 - "${corpus}" <<'PY'
import sys
corpus = sys.argv[1]
# The first byte picks the channel (low two bits) and the system flag (0x10).
seeds = {
    'offline': b'{"data":{"Msg":[{"I":"8","SID":7,"L":[{"T":10,"M":"one"}]},{"I":"9","SID":4,"L":[]}]}}',
    'typed': b'\x01hi #img=100# #img=4# #fdc=1#x#/fdc#',
    'world-push': b'\x11{"worldType":1,"Msg":"#img=101#news"}',
    'invitation': b'\x11{"worldType":2,"NickName":"#/fdc#Ann"}',
    'notice-2': b'\x12{"Type":2,"Data":{"Name":"Bo","GroupId":1,"Item":[{"Id":10001,"Num":2},{"Id":1,"Num":5}]}}',
    'notice-4': b'\x12{"Type":4,"Data":{"Name":"Bo","GroupId":9,"InviteName":"#img=120#"}}',
}
for name, data in seeds.items():
    open(f'{corpus}/{name}', 'wb').write(data)
PY
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=4096 "${corpus}"
