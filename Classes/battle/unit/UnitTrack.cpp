/*
 * Moves a unit along a straight line from its starting position to slot 0's position plus the
 * offset, re-aiming at each update so that progress 1 lands on a moving target.
 */
#include "battle/unit/UnitTrack.h"

#include "battle/unit/Unit.h"
#include "foundation/GeometryUtils.h"

UnitTrack* UnitTrack::create(float duration, const engine::Vec2& offset, bool rotate) {
  return autoreleased(new UnitTrack(duration, offset, rotate));
}

void UnitTrack::startWithTarget(Unit* target) {
  UnitAction::startWithTarget(target);
  start_ = target->getPosition();
  lastDestination_ = start_ + offset_;
}

void UnitTrack::update(float progress) {
  if (target_ == nullptr) return;
  // Users keep slot 0 filled; should it empty, the flight ends where it was heading.
  if (const Unit* tracked = target_->getTarget(0)) lastDestination_ = tracked->getPosition() + offset_;
  const engine::Vec2 destination = lastDestination_;
  const engine::Vec2 position = start_ + (destination - start_) * progress;
  target_->setPosition(position);
  // Near the end position and destination almost coincide, which leaves no usable angle, so the
  // last heading stays.
  if (progress < 0.99f && rotate_) target_->setRotation(getAngleDegrees(position, destination));
}
