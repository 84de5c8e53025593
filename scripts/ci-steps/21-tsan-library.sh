#!/usr/bin/env bash
# ThreadSanitizer build of the product library (libironvale.so) and of its
# loader's tests: the Java layer's two threads at once, the UI thread's
# touches, messages, pauses and resumes while the drawing thread steps frames,
# and the whole start of the game through the entry points. The build shares
# its folder with the network layer's step (20), so that the engine and the
# network layer are built once.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=${IRONVALE_TSAN_BUILD_DIR:-build/tsan-network}
cmake --preset tsan -B "$dir" > /dev/null
cmake --build "$dir" --target test_platform -j 8
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/support/tsan-suppressions.txt"
timeout 600 ctest --test-dir "$dir" -R '^ProductLibraryTest\.' -j 2 --timeout 300 --output-on-failure
