/*
 * Moves the target along a curve fitted once, when the action starts. startWithTarget takes the
 * unit's position then and solves b_ and c_ for the given a_; update only evaluates that curve, so
 * the start has to come first.
 */
#include "battle/unit/UnitParabolaTo.h"

#include <cmath>

#include "battle/unit/Unit.h"
#include "foundation/GeometryUtils.h"

UnitParabolaTo* UnitParabolaTo::create(float duration, const engine::Vec2& to, float curvature, bool alongY) {
  return autoreleased(new UnitParabolaTo(duration, to, curvature, alongY));
}

void UnitParabolaTo::startWithTarget(Unit* target) {
  UnitAction::startWithTarget(target);
  start_ = target->getPosition();
  // s and e on the running axis, so and eo on the other one.
  const float s = alongY_ ? start_.y : start_.x;
  float e = alongY_ ? end_.y : end_.x;
  const float so = alongY_ ? start_.x : start_.y;
  const float eo = alongY_ ? end_.x : end_.y;
  if (std::fabs(e - s) < 1.0f) {
    // Keeps the fit away from a division by (almost) zero.
    e = s < e ? s + 1.0f : s - 1.0f;
    (alongY_ ? end_.y : end_.x) = e;
  }
  // Subtracting the curve equation at the two ends removes c_ and leaves b_. From (0, 0) to (10,
  // 0) along x with a_ = -0.1, b_ is (0 + 10) / 10 = 1 and c_ is 0 + 10 - 10 = 0.
  b_ = ((eo - so) - a_ * (e * e - s * s)) / (e - s);
  c_ = eo - a_ * (e * e) - b_ * e;
}

void UnitParabolaTo::update(float progress) {
  if (target_ == nullptr) return;
  const float s = alongY_ ? start_.y : start_.x;
  const float e = alongY_ ? end_.y : end_.x;
  const float running = s + (e - s) * progress;
  const float other = a_ * (running * running) + b_ * running + c_;
  const engine::Vec2 point = alongY_ ? engine::Vec2(other, running) : engine::Vec2(running, other);
  const engine::Vec2 previous = target_->getPosition();
  target_->setPosition(point);
  target_->setRotation(getAngleDegrees(previous, point));
  if (!shown_) {
    shown_ = true;
    target_->setVisible(true);
  }
}
