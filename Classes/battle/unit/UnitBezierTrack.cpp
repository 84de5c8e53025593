/*
 * Moves a unit along a cubic arc towards its current target plus an offset, re-aiming at each
 * update while that target exists.
 */
#include "battle/unit/UnitBezierTrack.h"

#include "battle/unit/Unit.h"
#include "foundation/GeometryUtils.h"

namespace {
constexpr float kArcHeight = 80.0f;
}

UnitBezierTrack* UnitBezierTrack::create(float duration, const engine::Vec2& offset) {
  return autoreleased(new UnitBezierTrack(duration, offset));
}

void UnitBezierTrack::startWithTarget(Unit* target) {
  UnitAction::startWithTarget(target);
  start_ = target->getPosition();
  last_ = start_;
  lastDestination_ = start_ + offset_;
}

void UnitBezierTrack::update(float p) {
  if (target_ == nullptr) return;
  // With no target, the last destination stays; if none was ever seen, that is the start plus the
  // offset.
  if (const Unit* tracked = target_->getTarget(0)) lastDestination_ = tracked->getPosition() + offset_;
  const engine::Vec2 d = lastDestination_ - start_;
  const engine::Vec2 previous = target_->getPosition();
  // Carries over any movement made outside this action since the last update.
  start_ = start_ + (previous - last_);
  const float t = 1.0f - p;
  const float x = start_.x + 3.0f * t * t * p * (d.x / 2.0f) + 3.0f * t * p * p * (d.x / 2.0f) + p * p * p * d.x;
  // Both control points share the raised midpoint, so p = 0.5 adds 0.75 * 80 = 60 to y.
  const float y = start_.y + 3.0f * t * t * p * (d.y / 2.0f + kArcHeight) + 3.0f * t * p * p * (d.y / 2.0f + kArcHeight) +
                  p * p * p * d.y;
  const engine::Vec2 point(x, y);
  target_->setPosition(point);
  last_ = point;
  if (p < 0.99f) target_->setRotation(getAngleDegrees(previous, point));
}
