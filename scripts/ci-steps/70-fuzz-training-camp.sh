#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the training camp's battle
# reply reader ("10306") and the campaign result's report reader, seeded with
# a reply of seven players, a refusal and a report head.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=training_camp_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"data":{"State":1,"Host":"127.0.0.1","Port":9,"MapId":1001,"Fog":0,"Player":[{"PlayerId":7,"TeamId":1,"Color":2,"NickName":"me","Photo":3,"SkillId":4,"PhotoFrame":5,"BirthX":12,"BirthY":34},{"PlayerId":-1,"TeamId":2},{"PlayerId":-2,"TeamId":1},{"PlayerId":-3,"TeamId":2},{"PlayerId":-4,"TeamId":1},{"PlayerId":-5,"TeamId":1},{"PlayerId":-6,"TeamId":1}]}}' > "${corpus}/players"
printf '%s' '{"data":{"State":3}}' > "${corpus}/refused"
printf '%s' '60,40' > "${corpus}/history"
printf '\x56\x38\x01\x00\x24\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x4b\x00\x00\x00\x05\x00' > "${corpus}/report"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
