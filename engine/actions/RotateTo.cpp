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
  // Start from the current angle folded into (-360, 360) and turn at most half a circle.
  startAngle_ = std::fmod(target->getRotation(), 360.0f);
  turn_ = std::fmod(endAngle_, 360.0f) - startAngle_;
  if (turn_ > 180.0f) turn_ -= 360.0f;
  if (turn_ < -180.0f) turn_ += 360.0f;
}

void RotateTo::update(float t) {
  if (!target_) return;
  target_->setRotation(startAngle_ + turn_ * t);
}

}  // namespace engine
