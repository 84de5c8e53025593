#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the award-list reader, the backpack's
# inventory and drawing reply readers and the box replies ("20101", "20102",
# "20103"), seeded with the award lists of the packaged rank table and small
# replies of each kind.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=backpack_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j "$(nproc)"
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '[{"T":2,"ID":30001,"N":3},{"ID":9},{"T":1,"ID":3,"N":100}]' > "${corpus}/awards"
printf '%s' '{"data":{"L":[{"ID":30001,"N":4},{"ID":30002,"N":1},{"ID":30001,"N":9}]}}' > "${corpus}/inventory"
printf '%s' '{"data":{"U":[21001],"D":[40002,40003],"I":40003,"T":120}}' > "${corpus}/drawings"
printf '%s' '{"data":{"T":3600}}' > "${corpus}/design-start"
printf '%s' '{"data":{"PA":[{"U":21002}]}}' > "${corpus}/design-hasten"
printf '%s' '{"data":{"L":[{"I":1,"T":1,"N":10,"M":1,"EN":""},{"I":2,"T":2,"N":90,"M":10,"EN":"3"}]}}' > "${corpus}/luck-boxes"
printf '%s' '{"data":{"I":1,"EN":"2","L":[{"I":30001,"N":1},{"I":30002,"N":5}]}}' > "${corpus}/luck-draw"
printf '%s' '{"status":{"flag":1},"data":{"LS":[{"ID":30001,"N":2}]}}' > "${corpus}/supply-box"
printf '%s' '{"status":{"flag":3,"content":"busy"}}' > "${corpus}/supply-refused"
# The award lists of the packaged rank table (its last column, unquoted).
tail -n +5 Resources/csv/CFGPhase.csv | sed -e 's/^[^"]*"//' -e 's/"$//' -e 's/""/"/g' | {
  index=0
  while IFS= read -r line; do
    printf '%s' "${line}" > "${corpus}/phase-${index}"
    index=$((index + 1))
  done
}
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
