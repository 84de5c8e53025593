#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the unit and technology
# screens' readers: the owned units turned into the collection's cards and
# the technology records' times stepped by the count-down, seeded with a
# reply of each kind.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=soldier_screen_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"L":[{"UT":22002,"LT":1,"USK":1,"SK":[{"I":1,"CF":1,"AT":[{"I":1,"S":0,"A":150}]}]}],"DI":[{"I":40002},{"I":40003}],"PA":[21002]}}' > "${corpus}/units"
printf '%s' '{"data":{"L":[{"SI":1002,"LV":1}],"D":[{"SI":1001,"LT":3}],"U":[{"SI":1002,"LT":2147483647}]}}' > "${corpus}/technologies"
printf '%s' '{"D":{"SI":1001,"LT":-5}}' > "${corpus}/research"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
