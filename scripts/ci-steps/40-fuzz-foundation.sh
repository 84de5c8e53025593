#!/usr/bin/env bash
# Bounded fuzz runs of the foundation's parsers of outside text: Base64, the
# safe JSON member reads and the text helpers (about 5 s each, FUZZ_SECONDS). The JSON
# target takes inputs long enough to nest far past the reader's depth limit,
# from a seed nested 300,000 levels deep.
set -euo pipefail
cd "$(dirname "$0")/../.."
targets=(base64_decode json_safe_get text_helpers)
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${targets[@]}" -j "$(nproc)"
for target in "${targets[@]}"; do
  corpus="build/fuzz/corpus/${target}"
  mkdir -p "${corpus}"
  limits=()
  if [[ "${target}" == json_safe_get ]]; then
    head -c 300000 /dev/zero | tr '\0' '[' > "${corpus}/seed-deep-nesting"
    limits=(-max_len=400000)
  fi
  echo "-- fuzzing ${target}"
  "build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 "${limits[@]}" "${corpus}"
done
