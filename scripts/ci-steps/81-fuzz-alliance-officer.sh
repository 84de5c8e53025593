#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the alliance officer popups'
# readers and bodies: the status of a save's reply, the "1403" warehouse of
# the item distribution, the rank range of the join rules, and texts written
# into the "1105", "1205", "1206" and "1401" bodies, seeded with a reply of
# each kind.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=alliance_officer_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":1},"data":{}}' > "${corpus}/saved"
printf '%s' '{"status":{"flag":2,"content":"BattleUnionUI_PermissionsTip"},"data":{}}' > "${corpus}/refused"
printf '%s' '{"status":{"flag":1},"data":{"IT":[{"IID":40001,"IN":999,"AI":3000000},{"IID":1},[],7]}}' > "${corpus}/warehouse"
printf '\x80\x00\x00\x00\x7f\xff\xff\xff\x00\x00\x00\x01' > "${corpus}/range"
printf '%s' 'Iron "\u0000" \\ </>' > "${corpus}/name"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
