#!/usr/bin/env bash
# Bounded fuzz run of the layout document parser and reader (about 20 s),
# seeded with the test layouts.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=layout_document
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j "$(nproc)"
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
cp tests/fixtures/layout/ccbi/panel/*.ccbi "${corpus}/"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time=20 -timeout=5 -rss_limit_mb=2048 "${corpus}"
