#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of what the change-head window
# reads: the owned heads and frames ("10206") and the catalogue rows of heads
# and frames, seeded with one of each.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=head_catalogue
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"Photo":[1,100,101],"Frame":[2,3]}}' > "${corpus}/owned"
printf '%s' '{"1":{"S":0},"2":{"S":-1},"100":{},"101":{"S":1,"ID":1,"N":300},"-3":{"S":65535}}' > "${corpus}/heads"
printf '%s' '{"1":{"S":0},"2":{"S":1,"ID":1,"N":200},"3":{"ID":3,"N":5000}}' > "${corpus}/frames"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
