#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the readers of the main and game servers'
# login replies, of the pre-login notice reply and of the role creation
# screen's replies, seeded with a whole reply of each and a refusal.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=login_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"State":1,"UserFromUrl":"u","URL":"http://g","Token":"t","QuestionUrl":"q","RCFG":[],"UserId":3000000000,"PUid":"p","NetLog":1}}' \
  > "${corpus}/main"
printf '%s' '{"status":{"flag":2,"content":"refused"}}' > "${corpus}/refused"
printf '%s' '{"status":{"flag":1},"data":{"DemoSign":1,"PNT":{"TT":"t","CT":"<p>c</p>","BT":"b","IE":1,"LK":"l"}}}' \
  > "${corpus}/notice"
printf '%s' '{"status":{"flag":0},"data":{"PK":"k","Time":1,"DMC":2,"SPK":"s","PId":"9007199254740993","SId":"1","CId":"2","NN":"n","Coin":{"1":1,"2":2,"3":3},"PP":1,"LV":2,"GURL":"g","GPK":"k","SEX":1,"CULF":0,"TODO":{},"NNC":1,"PTO":2,"PTF":3,"TID":1,"PD":2,"TN":"t","TimeZone":8,"BBOX":{"MCL":1,"UCL":2,"NCL":3},"DRW":{"ID":1,"TM":2},"MI":[{"MC":"1","ST":"1"}],"Source":{"host":"h","passkey":"p"},"SnsShare":"s","SnsIcon":"i","PVE":1,"Socket":{"host":"a:1:2","port":1}}}' \
  > "${corpus}/game"
printf '%s' '{"status":{"flag":0},"data":{"L":["北风","Ann","é"],"SPK":"s"}}' > "${corpus}/role"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=4096 "${corpus}"
