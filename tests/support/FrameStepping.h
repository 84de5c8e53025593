#pragma once
// Drives the director's frames while a test waits for work that other threads
// finish (HTTP workers, the download queue, socket threads).
#include <chrono>
#include <functional>

namespace testsupport {

// Steps frames of `dt` seconds (0: the scheduler's time stands still) until
// `done` holds; false when the real-time bound passed first.
bool stepFramesUntil(const std::function<bool()>& done,
                     std::chrono::milliseconds limit = std::chrono::milliseconds(10000), float dt = 0.0f);

}  // namespace testsupport
