#!/usr/bin/env bash
# ThreadSanitizer build of the road search threads: battles with group orders
# (two armies marching in formation across the two-player map, every kind
# marching on the other side, and the first 25 s of the heavy fight: orders
# to 100 soldiers a side and crowds replanning around the bases) played on
# four road search threads against one thread, and the golden road sets
# solved ahead on four threads; and the worker pool's own tests (threads that
# cannot start, items that throw on the caller's lane and on a pool thread).
# Shares the network step's ThreadSanitizer build, so only the battle
# libraries are added.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=${IRONVALE_TSAN_BUILD_DIR:-build/tsan-network}
cmake --preset tsan -B "$dir" > /dev/null
cmake --build "$dir" --target test_battle_unit test_battle_map test_engine -j 8
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/support/tsan-suppressions.txt"
timeout 600 "$dir/tests/test_engine" --gtest_filter='WorkerPool.*' --gtest_brief=1
timeout 600 "$dir/tests/test_battle_unit" --gtest_filter='RoadSearchThreads.*' --gtest_brief=1
timeout 600 "$dir/tests/test_battle_map" --gtest_filter='*RoadGoldenOnThreads*/4:*SolvedAhead*:*RebuildDrops*:*AFewRoads*' \
  --gtest_brief=1
echo "road search threads clean under ThreadSanitizer"
