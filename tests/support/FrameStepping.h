#pragma once
// Drives the director's frames while a test waits for work that other threads
// finish (HTTP workers, the download queue, socket threads).
#include <chrono>
#include <functional>

#include "support/ProgressWait.h"

namespace testsupport {

// Steps frames of `dt` seconds (0: the scheduler's time stands still) until
// `done` holds; false once `progress` (what the awaited threads have done so
// far) has stood still for `stall` of real time.
bool stepFramesUntil(const std::function<bool()>& done, const ProgressProbe& progress,
                     std::chrono::milliseconds stall = kStallLimit, float dt = 0.0f);

// Steps frames of `dt` seconds for `duration` of real time (nothing awaited).
void stepFramesFor(std::chrono::milliseconds duration, float dt = 0.0f);

}  // namespace testsupport
