/*
 * Turns frame times into a fraction for update, and restarts cleanly on each startWithTarget.
 */
#include "engine/actions/IntervalAction.h"

#include <algorithm>

namespace engine {
namespace {
constexpr double kEndTolerance = 1e-6;
}

bool IntervalAction::initWithDuration(float duration) {
  setDuration(duration);
  return true;
}

void IntervalAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0.0;
  done_ = false;
}

void IntervalAction::step(float dt) {
  if (done_) return;
  // Negative or NaN dt counts as 0. The sum is not cut at the duration, because RepeatForever
  // reads the excess.
  elapsed_ += dt > 0.0f ? dt : 0.0f;
  const double duration = getDuration();
  double t = 1.0;
  if (duration > 0.0 && elapsed_ + kEndTolerance < duration) t = std::min(1.0, elapsed_ / duration);
  if (t >= 1.0) done_ = true;
  update(static_cast<float>(t));
}

bool IntervalAction::isDone() const { return done_; }

}  // namespace engine
