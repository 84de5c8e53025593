#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the readers of the channel SDK's login
# results, seeded with a result of each kind.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=channel_sdk_results
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"uid":"u1","sdkParam":{"token":"t","ts":1,"list":[1,"a",null,true]}}' > "${corpus}/simple"
printf '%s' '{"uid":"u1","sdkParam":"text"}' > "${corpus}/simple-text"
printf '%s' '{"platform":3,"code":"c","accessToken":"a","openid":"o"}' > "${corpus}/platform"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=4096 "${corpus}"
