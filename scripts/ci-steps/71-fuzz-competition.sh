#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the competition video and
# leaderboard screens' readers: the "40107", "40108" and "40109" replies and
# the "2101" / "2102" pages, seeded with a reply of each kind.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=competition_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"L":[{"N":"Live","SId":5,"A":[{"PId":1,"NN":"a"}],"B":[{"PId":2,"NN":"b"}]}]}}' > "${corpus}/live"
printf '%s' '{"data":{"MaxZId":3,"MaxRId":2,"NowZId":2,"T":3,"L":[{"N":"F","MapId":2,"Fog":1,"WIN":"1","Url":"http://h/rec/a.data","RID":7,"BT":754,"R":25}]}}' > "${corpus}/recorded"
printf '%s' '{"data":{"State":1,"MapId":2,"Host":"127.0.0.1","Port":9000,"Fog":1}}' > "${corpus}/watch"
printf '%s' '{"status":{"flag":1},"data":[{"PID":"7000000001","SID":3,"NN":"p","CID":9,"CNN":"Iron","PE":1500,"RK":45,"CP":-5}]}' > "${corpus}/players"
printf '%s' '{"status":{"flag":1},"data":[{"CID":9,"CNN":"Iron","CPT":2,"PID":"7000000001","NN":"l","AVGPE":1200,"CNUM":30,"RK":1,"CP":0}]}' > "${corpus}/alliances"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
