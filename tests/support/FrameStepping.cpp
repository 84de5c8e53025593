#include "support/FrameStepping.h"

#include <thread>

#include "engine/base/Director.h"

namespace testsupport {

bool stepFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit, float dt) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    engine::Director::getInstance()->step(dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testsupport
