/*
 * Turns the node from the angle read at the start by a share of the full turn.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) { return createAutoreleased<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
  turn_ = degrees;
  return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  startAngle_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (!target_) return;
  // The angle is not wrapped here: from 350 by 90 it ends at 440, so turns beyond a full circle
  // work.
  target_->setRotation(startAngle_ + turn_ * t);
}

Action* RotateBy::reverse() const { return RotateBy::create(getDuration(), -turn_); }

}  // namespace engine
