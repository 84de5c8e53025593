#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the competition hub's and the
# race course's readers: the "40101" season, the "40103" zone and "40105"
# round pages and the "40104" / "40106" top-ten lists, seeded with one of each.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=race_course_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"S":1,"ZONE":{"N":4,"M":9,"ZID":2},"MY":{"S":1,"BN":2,"ROUND":3,"WN":1,"TOP":1,"BS":0,"Rank":1},"Contact":{"QQ":"1","WeChat":"w","Phone":"2"},"RK":{"First":[{"NN":"a"}],"Second":[{"NN":"b"}]}}}' > "${corpus}/season"
printf '%s' '{"status":{"flag":0},"data":{"MaxZId":3,"NowZId":2,"PL":[{"NN":"e1"},{"NN":"e2"}],"BL":[{"SId":5,"W":2,"L":1,"T":"20:00","P":"2:1","A":[{"NN":"a"}],"B":[{"NN":"b"}]}]}}' > "${corpus}/zone"
printf '%s' '{"status":{"flag":0},"data":{"MaxRId":2,"NowRId":2,"Last":1,"BL":[{"SId":9,"W":1,"P":"2:0","A":[{"NN":"a"}],"B":[]}]}}' > "${corpus}/round"
printf '%s' '{"status":{"flag":0},"data":{"L":[{"NN":"x","P":12},{"P":7},{"NN":"z"}]}}' > "${corpus}/list"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
