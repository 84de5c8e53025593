#!/usr/bin/env bash
# Bounded fuzz run of the configuration-table reader (plain and enciphered
# table text, about 5 s, FUZZ_SECONDS).
set -euo pipefail
cd "$(dirname "$0")/../.."
targets=(csv_reader)
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${targets[@]}" -j "$(nproc)"
for target in "${targets[@]}"; do
  corpus="build/fuzz/corpus/${target}"
  mkdir -p "${corpus}"
  # Seed the corpus with the project's own tables.
  cp -n Resources/csv/*.csv "${corpus}/" 2>/dev/null || true
  echo "-- fuzzing ${target}"
  "build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 "${corpus}"
done
