#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the player card's readers:
# the "1702" card, the "10304" battle statistics and the "10404" units,
# seeded with a reply of each kind.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=player_card_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"IFO":{"PID":"8000000002","SID":3,"LV":9,"PE":120,"SE":2,"NN":"#img=4#","PTO":4,"PF":2,"TD":1005,"TS":"","RN":1,"IVC":0,"FM":1},"CLUB":{"CID":3,"GID":2,"NN":"c","PTO":1},"SIFO":[5,0,7,9]}}' > "${corpus}/card"
printf '%s' '{"data":{"T":13,"W":6,"L":{"10":[10,4,1],"30":[3],"20":"x"}}}' > "${corpus}/stats"
printf '%s' '{"data":{"L":["22002","x9","-3","99999999999",7]}}' > "${corpus}/units"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
