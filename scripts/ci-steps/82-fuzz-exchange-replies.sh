#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the alliance exchange's
# replies: the post reply ("1901"), the agree reply ("1902"), an own-items
# page ("10601") with the exchange rules over it, and an exchange request of
# the alliance chat, seeded with one of each.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=exchange_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":1},"data":{"ET":1767230000}}' > "${corpus}/post"
printf '%s' '{"status":{"flag":2,"content":"gone"},"data":{"TID":7}}' > "${corpus}/agree"
printf '%s' '{"status":{"flag":1},"data":{"L":[{"ID":40002,"N":4},{"ID":40001,"N":1}]}}' > "${corpus}/items"
printf '%s' '{"Type":5,"Data":{"TradeId":7,"EndTime":2000000000,"AppItemId":40001,"AccItemId":40002,"Name":"Bo","PlayerId":"9"}}' > "${corpus}/request"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
