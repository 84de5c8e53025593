/*
 * Scales each axis linearly from the value captured at the start to that value times its factor,
 * so running the action a second time multiplies again.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
  return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
  factorX_ = factorX;
  factorY_ = factorY;
  return initWithDuration(duration);
}

void ScaleBy::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
  if (!target_) return;
  // The end follows from the captured start: a scale of 2 with factor 1.5 ends at 3 and passes 2.5
  // at t = 0.5.
  const float endX = startX_ * factorX_;
  const float endY = startY_ * factorY_;
  if (t >= 1.0f) {
    target_->setScale(endX, endY);
  } else {
    target_->setScale(startX_ + (endX - startX_) * t, startY_ + (endY - startY_) * t);
  }
}

}  // namespace engine
