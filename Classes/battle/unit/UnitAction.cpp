#include "battle/unit/UnitAction.h"

#include <algorithm>

void UnitAction::startWithTarget(Unit* target) {
  target_ = target;
  started_ = true;
}

bool UnitAction::step(float dt) {
  if (ended_) return true;  // a stopped action is not updated again
  float progress = 1.0f;
  bool reachedEnd = true;
  if (duration_ > 0.0f) {
    elapsed_ += dt;
    const float ratio = elapsed_ / duration_;
    progress = std::min(1.0f, ratio);
    reachedEnd = ratio >= 1.0f;
  }
  update(progress);
  // A stop asked for during the update stands even when the end is not reached.
  if (reachedEnd) ended_ = true;
  return ended_;
}

void UnitAction::update(float /*progress*/) {}

void UnitAction::setEnded(bool ended) { ended_ = ended; }
