#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the campaign briefing's
# outside texts: the loading screen's goal cut into UTF-8 characters and the
# command desk's keys and voice names, seeded with CJK, a cut four-byte tail
# and short commander names.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=briefing_texts
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '一二三' > "${corpus}/cjk"
printf 'a\xf0\x9f' > "${corpus}/cut"
printf '%s' 'r_1' > "${corpus}/short"
printf '%s' 'r_0102_a' > "${corpus}/voice"
printf '%s' 'n1_1' > "${corpus}/officer"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=4096 "${corpus}"
