/*
 * Places the unit on the circle from progress alone, in whole degrees, and turns body and gun
 * together when the facing changes.
 */
#include "battle/unit/UnitCircle.h"

#include "battle/unit/Unit.h"
#include "foundation/LogicMath.h"

namespace {
constexpr float kRadiansPerDegree = 0.017453292f;
}

UnitCircle* UnitCircle::create(float duration, const engine::Vec2& centre, float radius, float startAngle,
                               float sweep) {
  return autoreleased(new UnitCircle(duration, centre, radius, startAngle, sweep));
}

void UnitCircle::update(float progress) {
  if (target_ == nullptr) return;
  const int32_t angle = logicmath::toInt(startAngle_ + sweep_ * progress);
  const float radians = static_cast<float>(angle) * kRadiansPerDegree;
  target_->setPosition(
      engine::Vec2(centre_.x + radius_ * logicmath::cosf(radians), centre_.y + radius_ * logicmath::sinf(radians)));
  // A quarter turn from the radius, on the side the sweep sign picks, wrapped into 0 to 359. Angle
  // 30 with a positive sweep gives -60, then 300, and 60 is passed on.
  int32_t heading = (sweep_ > 0.0f ? angle - 90 : angle + 90) % 360;
  if (heading < 0) heading += 360;
  const int16_t direction = target_->angleToDirection(static_cast<float>(360 - heading));
  if (direction == lastDirection_) return;
  target_->setDirection(direction);
  target_->setDirectionGun(direction);
  lastDirection_ = direction;
}
