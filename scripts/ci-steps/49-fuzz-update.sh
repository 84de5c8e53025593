#!/usr/bin/env bash
# Bounded fuzz runs (about 5 s each, FUZZ_SECONDS) of the update's readers of outside input:
# downloaded archives (seeded with small archives the target writes itself)
# and the check replies and progress texts.
set -euo pipefail
cd "$(dirname "$0")/../.."
targets=(update_archive update_replies)
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${targets[@]}" -j "$(nproc)"
for target in "${targets[@]}"; do
  corpus="build/fuzz/corpus/${target}"
  mkdir -p "${corpus}"
  if [[ "${target}" == update_archive ]]; then
    IRONVALE_FUZZ_WRITE_SEEDS="${corpus}" "build/fuzz/fuzz/${target}"
    max_len=65536
  else
    printf '{"data":{"CVer":[3,0,7,9],"SVer":[1],"CS":100,"SS":50}}' > "${corpus}/check-reply"
    printf '{"data":["0","3","csv_3.zip"]}' > "${corpus}/progress"
    # Long enough to reach the reader's nesting limit.
    max_len=400000
  fi
  echo "-- fuzzing ${target}"
  "build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len="${max_len}" "${corpus}"
done
