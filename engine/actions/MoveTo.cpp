/*
 * Blends from a start that shifts with outside moves to a fixed end.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
  endPosition_ = position;
  return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  startPosition_ = target->getPosition();
  previousPosition_ = startPosition_;
}

Vec2 MoveTo::stackedPosition(float t) {
  // Going from 0 to 100, t 0.5 sets 50. If another action then moves the node to 60, the start
  // becomes 10, and t 0.75 gives 77.5.
  startPosition_ += target_->getPosition() - previousPosition_;
  const Vec2 position = t >= 1.0f ? endPosition_ : startPosition_ + (endPosition_ - startPosition_) * t;
  previousPosition_ = position;
  return position;
}

void MoveTo::update(float t) {
  if (!target_) return;
  target_->setPosition(stackedPosition(t));
}

}  // namespace engine
