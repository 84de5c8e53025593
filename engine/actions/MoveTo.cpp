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
}

void MoveTo::update(float t) {
  if (!target_) return;
  target_->setPosition(t >= 1.0f ? endPosition_ : startPosition_ + (endPosition_ - startPosition_) * t);
}

}  // namespace engine
