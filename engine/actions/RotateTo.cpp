#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) { return createAutoreleased<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
  endAngle_ = degrees;
  return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  // Turn at most half a circle, the short way round. The start is the current
  // angle moved by whole turns so that the action ends exactly on the angle asked
  // for (350 -> 10 runs -10 .. 10, not 350 .. 370).
  turn_ = std::fmod(endAngle_ - target->getRotation(), 360.0f);
  if (turn_ > 180.0f) turn_ -= 360.0f;
  if (turn_ < -180.0f) turn_ += 360.0f;
  startAngle_ = endAngle_ - turn_;
}

void RotateTo::update(float t) {
  if (!target_) return;
  target_->setRotation(t >= 1.0f ? endAngle_ : startAngle_ + turn_ * t);
}

}  // namespace engine
