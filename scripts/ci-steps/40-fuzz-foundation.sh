#!/usr/bin/env bash
# Bounded fuzz runs of the foundation's parsers of outside text: Base64, the
# safe JSON member reads and the text helpers (about 20 s each).
set -euo pipefail
cd "$(dirname "$0")/../.."
targets=(base64_decode json_safe_get text_helpers)
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${targets[@]}" -j "$(nproc)"
for target in "${targets[@]}"; do
  corpus="build/fuzz/corpus/${target}"
  mkdir -p "${corpus}"
  echo "-- fuzzing ${target}"
  "build/fuzz/fuzz/${target}" -max_total_time=20 -timeout=5 -rss_limit_mb=2048 "${corpus}"
done
