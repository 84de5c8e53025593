#!/usr/bin/env bash
# ThreadSanitizer build of the network layer: every test of test_network (the
# two-thread ring stress, the connections that run a socket thread beside the
# main thread, the HTTP requests whose transfers run on the client's workers),
# each in its own process as CTest runs them. The packaged HTTP server library
# of the test servers is not instrumented; tests/support/tsan-suppressions.txt
# says what of it is ignored.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=build/tsan-network
cmake --preset tsan -B "$dir" > /dev/null
cmake --build "$dir" --target test_network -j 8
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/support/tsan-suppressions.txt"
timeout 900 ctest --test-dir "$dir" -L '^test_network$' -j 8 --timeout 300 --output-on-failure
