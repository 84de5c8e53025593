#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test, then the extra checks in scripts/ci-steps/ (other builds, fuzzing).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
scripts/bootstrap.sh
cmake --preset dev
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"
shopt -s nullglob
for step in scripts/ci-steps/*.sh; do
  echo "== ${step}"
  bash "$step"
done
echo "all checks passed"
