/*
 * Places the node at its start position plus a share of the offset.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
  delta_ = delta;
  return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  startPosition_ = target->getPosition();
}

void MoveBy::update(float t) {
  if (!target_) return;
  // Worked out from the fixed start, so moves made by others meanwhile are overwritten, unlike in
  // MoveTo. From x 10 by 20, t 0.5 gives 20.
  target_->setPosition(startPosition_ + delta_ * t);
}

Action* MoveBy::reverse() const { return MoveBy::create(getDuration(), Vec2(-delta_.x, -delta_.y)); }

}  // namespace engine
