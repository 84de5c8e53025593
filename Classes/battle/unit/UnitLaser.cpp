/*
 * Draws the beam by setting position, horizontal scale and rotation anew on each update. The
 * destination follows the tracked unit, while the start point stays where the beam stood when the
 * action began.
 */
#include "battle/unit/UnitLaser.h"

#include <cmath>

#include "battle/unit/Unit.h"
#include "foundation/GeometryUtils.h"

namespace {

float distance(const engine::Vec2& a, const engine::Vec2& b) {
  const engine::Vec2 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

UnitLaser* UnitLaser::create(float duration, const engine::Vec2& offset, int mode) {
  return autoreleased(new UnitLaser(duration, offset, mode));
}

void UnitLaser::startWithTarget(Unit* target) {
  UnitAction::startWithTarget(target);
  start_ = target->getPosition();
  // The destination to use if slot 0 is empty from the first update on.
  lastDestination_ = start_ + offset_;
}

// A beam without content width cannot be stretched; it keeps its scale.
void UnitLaser::setLength(float length) {
  const float width = target_->getContentSize().width;
  if (width > 0.0f) target_->setScaleX(length / width);
}

// The near end stays at the start point; only the length grows.
void UnitLaser::grow(const engine::Vec2& destination, float fraction) {
  const engine::Vec2 head = start_ + (destination - start_) * fraction;
  setLength(distance(start_, head));
  target_->setRotation(getAngleDegrees(start_, destination));
}

// The near end travels towards the destination, so the length must shrink with it to keep the far
// end in place.
void UnitLaser::shrink(const engine::Vec2& destination, float fraction) {
  const engine::Vec2 tail = start_ + (destination - start_) * fraction;
  target_->setPosition(tail);
  setLength(distance(tail, destination));
  target_->setRotation(getAngleDegrees(tail, destination));
}

void UnitLaser::update(float p) {
  if (target_ == nullptr) return;
  // Once slot 0 is empty, the beam keeps aiming at the last point seen.
  if (const Unit* tracked = target_->getTarget(0)) lastDestination_ = tracked->getPosition() + offset_;
  const engine::Vec2 destination = lastDestination_;
  if (mode_ == 0) {
    // Each half is stretched to a full 0 to 1: progress 0.25 grows to half length, 0.5 to full,
    // and 0.75 has shrunk back to half.
    if (p <= 0.5f) {
      grow(destination, 2.0f * p);
    } else {
      shrink(destination, 2.0f * (p - 0.5f));
    }
  } else if (mode_ == 1) {
    grow(destination, p);
  } else {
    shrink(destination, p);
  }
}
