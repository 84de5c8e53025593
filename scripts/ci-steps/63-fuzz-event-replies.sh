#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the events' reply readers: the event list,
# the details of an hour-window event and of a reward-list event, and a reward
# row's JSON, seeded with one reply of each kind.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=event_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"L":[{"TP":3,"T":"drill","ST":"1798761600","ET":"1799366400","N":1,"NO":11},{"TP":2},{"TP":4,"T":"share","ST":"0","ET":"-7","N":0,"NO":13}]}}' > "${corpus}/list"
printf '%s' '{"status":{"flag":0},"data":{"ID":1,"C":"noon","S":1,"AD":{"SHOUR":12,"EHOUR":14},"AT":[{"T":1,"ID":3,"N":500}]}}' > "${corpus}/hour"
printf '%s' '{"status":{"flag":0},"data":{"C":"d","L":[{"ID":"7","ST":1,"AT":[{"T":1,"ID":1,"N":50},{"T":2}],"NOW":3,"MAX":3,"AD":{"SNUM":1}},{"ID":"99999999999","ST":0,"AD":{"DNUM":1}}]}}' > "${corpus}/rewards"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=4096 "${corpus}"
