#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the campaign's progress reader and the
# stage reward-list reader, seeded with a progress reply and a reward list
# holding both unit types.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=campaign_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"L":[{"Id":1010,"S":2},{"Id":1011,"S":1},{"Id":9}]}}' > "${corpus}/progress"
printf '%s' '[{"T":4,"ID":21002,"N":1},{"T":1,"ID":3,"N":500},{"T":51,"ID":22001},{"ID":1}]' > "${corpus}/rewards"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=4096 "${corpus}"
