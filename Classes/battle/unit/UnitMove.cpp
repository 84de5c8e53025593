/*
 * Interpolates from the position read at the start, so a position set by other code meanwhile is
 * overwritten by the next update.
 */
#include "battle/unit/UnitMove.h"

#include "battle/unit/Unit.h"

UnitMove* UnitMove::create(float duration, const engine::Vec2& to) { return autoreleased(new UnitMove(duration, to)); }

void UnitMove::startWithTarget(Unit* target) {
  UnitAction::startWithTarget(target);
  start_ = target->getPosition();
}

void UnitMove::update(float progress) {
  if (target_ == nullptr) return;
  target_->setPosition(start_ + (end_ - start_) * progress);
}
