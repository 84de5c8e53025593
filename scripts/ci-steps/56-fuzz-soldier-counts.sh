#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the unit screens' count readers ("20001"
# and "10603"), seeded with a reply of each shape and one without data.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=soldier_counts
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j "$(nproc)"
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"L":[{"I":40003,"N":5},{"I":30001,"N":3},{"I":30001,"N":6}]}}' \
  > "${corpus}/assembly-counts"
printf '%s' '{"status":{"flag":0},"data":{"LS":[{"IId":30001,"IN":9},{"IId":"x","IN":2.5},{}]}}' \
  > "${corpus}/refit-counts"
printf '%s' '{"status":{"flag":0},"data":[]}' > "${corpus}/no-data"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=4096 "${corpus}"
