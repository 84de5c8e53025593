#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the room invitations' readers:
# the "1130%d" player list, the "11304" invitation answer and the "11305"
# share answer, seeded with a reply of each kind.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=invitation_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"FL":[{"PId":9000000001,"NN":"a","SX":1,"HP":2,"PF":3,"PP":100,"ON":1,"BS":0,"BT":0,"SId":7,"IT":0},{"NN":"no id","ON":1},7],"S":{"Season":3}}}' > "${corpus}/list"
printf '%s' '{"data":{"PId":9000000001,"Time":30}}' > "${corpus}/invite"
printf '%s' '{"data":{"Time":60}}' > "${corpus}/share"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
