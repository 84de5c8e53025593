#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the daily-task and growth
# pages' readers: the "11001", "11003" and "11501" replies and the
# "ActiveReward" chests, seeded with a reply of each kind and the packaged row.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=daily_task_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"L":[{"DId":3,"NNM":1,"ST":1},{"DId":1,"NNM":0,"ST":0}],"ACT":40,"GET":[20]}}' > "${corpus}/list"
printf '%s' '{"data":{"R":[{"T":1,"ID":1,"N":300},{"T":1,"ID":3,"N":2}]}}' > "${corpus}/chest"
printf '%s' '[{"Active":100,"Reward":[{"T":1,"ID":3,"N":5}]},{"Active":20,"Reward":[{"T":7,"N":20}]},{"Reward":[]}]' > "${corpus}/chests"
printf '%s' '{"data":{"Level":2,"L":[{"MC":1,"MV":1,"MS":2},{"MC":2,"MV":0,"MS":1},{"MC":1,"MV":3,"MS":3}]}}' > "${corpus}/line"
printf '%s' '{"RoomType":[101],"Num":3,"Unit":21001,"T":1,"StageId":1010,"Skill":21002}' > "${corpus}/params"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
