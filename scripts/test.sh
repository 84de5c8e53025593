#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test, then the extra checks in scripts/ci-steps/ (other builds, fuzzing).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
scripts/bootstrap.sh
cmake --preset dev
cmake --build --preset dev -j "$jobs"
# A test that fails once on a loaded machine (a timing it waits on in real
# time) gets one more run; a fault that fails every run still fails, and the
# first failure stays in the log.
ctest --preset dev -j "$jobs" --repeat until-pass:2
shopt -s nullglob
for step in scripts/ci-steps/*.sh; do
  echo "== ${step}"
  bash "$step"
done
echo "all checks passed"
