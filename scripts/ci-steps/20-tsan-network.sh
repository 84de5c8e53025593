#!/usr/bin/env bash
# ThreadSanitizer build of the network layer: the two-thread ring stress, the
# connection tests that run a socket thread beside the main thread, and the
# HTTP requests whose transfers run on the client's workers.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=build/tsan-network
cmake --preset tsan -B "$dir" > /dev/null
cmake --build "$dir" --target test_network -j 4
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" timeout 900 "$dir/tests/test_network" \
  --gtest_filter='DataBufferThreadTest.*:NetManagerLinkTest.*:NetManagerTimeoutTest.ARequestWhoseReplyArrivedIsNotReported:ModelTest.AHundredConcurrentRequestsThenShutdownLeaveNothingBehind:LagReportTest.ARealConnectIsMeasuredThroughTheSocketHooks'
