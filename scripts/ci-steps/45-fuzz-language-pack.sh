#!/usr/bin/env bash
# Bounded fuzz run of the language-pack loader (about 5 s, FUZZ_SECONDS).
set -euo pipefail
cd "$(dirname "$0")/../.."
target=language_pack
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j "$(nproc)"
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
cp Resources/language/zh/language.csv "${corpus}/shipped-pack.csv"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 "${corpus}"
