/*
 * Hands the director's frame step to the shared wait helpers as their callback; the two functions
 * differ only in what ends the wait.
 */
#include "support/FrameStepping.h"

#include "engine/base/Director.h"

namespace testsupport {

bool stepFramesUntil(const std::function<bool()>& done, const ProgressProbe& progress, std::chrono::milliseconds stall,
                     float dt) {
  return waitWithProgress(done, progress, stall, [dt] { engine::Director::getInstance()->step(dt); });
}

void stepFramesFor(std::chrono::milliseconds duration, float dt) {
  runFor(duration, [dt] { engine::Director::getInstance()->step(dt); });
}

}  // namespace testsupport
