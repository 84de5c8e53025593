#!/usr/bin/env bash
# Bounded fuzz run of the battle map's file reader, with the mesh and road
# searches over what it loads (about 5 s, FUZZ_SECONDS), seeded with the packaged maps.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=map_file
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" ironvale_maps -j "$(nproc)"
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
cp build/fuzz/Resources/mapData/*.md "${corpus}/"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=16384 "${corpus}"
