#!/usr/bin/env bash
# Bounded fuzz run of the engine's art-data readers (sprite-frame sheets and
# skeletal animation files, about 5 s, FUZZ_SECONDS); inputs may be long enough to nest far
# past the JSON reader's depth limit.
set -euo pipefail
cd "$(dirname "$0")/../.."
targets=(engine_data)
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${targets[@]}" -j "$(nproc)"
for target in "${targets[@]}"; do
  corpus="build/fuzz/corpus/${target}"
  mkdir -p "${corpus}"
  # Seed the corpus with the documented examples' shapes.
  printf '%s' '{"format": "ironvale-sheet", "version": 1, "texture": "a.png", "frames": {"a.png": {"rect": [0, 0, 4, 4]}}}' \
    > "${corpus}/seed-sheet.json"
  printf '%s' '{"name": "s", "frameRate": 24, "armature": [{"name": "A", "animation": [{"name": "idle", "duration": 12, "playTimes": 0, "events": [{"frame": 3, "name": "e"}]}]}]}' \
    > "${corpus}/seed-skeleton.json"
  {
    printf '%s' '{"format": "ironvale-sheet", "version": 1, "frames": '
    head -c 300000 /dev/zero | tr '\0' '['
  } > "${corpus}/seed-deep-nesting.json"
  echo "-- fuzzing ${target}"
  "build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=400000 "${corpus}"
done
