#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the notification dots' outside inputs: hall
# pushes, the login reply's "TODO" object and the mail list's unread-check
# reply, seeded with a small input of each kind.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=local_store_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j "$(nproc)"
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"Type":8,"MinPhase":2,"MaxPhase":4}' > "${corpus}/push-range"
printf '%s' '{"Type":5}' > "${corpus}/push-mail"
printf '%s' '{"push":{"Type":6,"MinPhase":0,"MaxPhase":0},"TODO":{"2":0,"4":3,"6":1,"100":1}}' > "${corpus}/login"
printf '%s' '{"status":{"flag":0},"data":{"URC":3,"L":[]}}' > "${corpus}/mail-check"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
