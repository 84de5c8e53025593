/*
 * Blends linearly between the opacity read at the start and the requested one.
 */
#include "battle/unit/UnitFadeTo.h"

#include <algorithm>

#include "battle/unit/Unit.h"
#include "foundation/LogicMath.h"

UnitFadeTo* UnitFadeTo::create(float duration, int opacity) { return autoreleased(new UnitFadeTo(duration, opacity)); }

void UnitFadeTo::startWithTarget(Unit* target) {
  UnitAction::startWithTarget(target);
  // Read here rather than at creation, so changes made to the opacity before the action starts
  // count.
  start_ = target->getOpacity();
}

void UnitFadeTo::update(float progress) {
  if (target_ == nullptr) return;
  // From 255 to 0, progress 0.5 gives 127.5, which is set as 127.
  const float value = static_cast<float>(start_) + static_cast<float>(end_ - start_) * progress;
  // Truncated; an opacity asked for outside 0..255 stops at the nearer end.
  const int opacity = std::clamp(logicmath::toInt(value), 0, 255);
  target_->setOpacity(static_cast<uint8_t>(opacity));
}
