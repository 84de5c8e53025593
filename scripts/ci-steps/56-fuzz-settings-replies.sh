#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the do-not-disturb reply reader ("20302")
# and the settings values' number reader, seeded with small replies.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=settings_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j "$(nproc)"
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"OF":{"1":1,"3":0,"6":2}}}' > "${corpus}/switches"
printf '%s' '{"status":{"flag":0},"data":{"OF":{"1":1.5,"2":"1","4":-3,"5":true,"6":18446744073709551615}}}' > "${corpus}/kinds"
printf '%s' '{"status":{"flag":0},"data":{"X":1}}' > "${corpus}/no-switches"
printf '%s' '-2147483649' > "${corpus}/number"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
