#!/usr/bin/env bash
# Bounded fuzz run of the layout document parser and reader (about 5 s, FUZZ_SECONDS),
# seeded with the test layouts and one nested 300,000 levels deep; inputs may
# be long enough to nest far past the JSON reader's depth limit.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=layout_document
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j "$(nproc)"
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
cp tests/fixtures/layout/ccbi/panel/*.ccbi "${corpus}/"
{
  printf '%s' '{"format": "ironvale-layout", "version": 1, "root": {"class": "Node", "children": '
  head -c 300000 /dev/zero | tr '\0' '['
} > "${corpus}/seed-deep-nesting.ccbi"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=400000 "${corpus}"
