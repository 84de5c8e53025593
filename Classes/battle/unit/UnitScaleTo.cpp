/*
 * Interpolates both scale axes linearly; the starting scale is read when the action starts, not at
 * creation, so changes made by earlier actions count.
 */
#include "battle/unit/UnitScaleTo.h"

#include "battle/unit/Unit.h"

UnitScaleTo* UnitScaleTo::create(float duration, float scaleX, float scaleY) {
  return autoreleased(new UnitScaleTo(duration, scaleX, scaleY));
}

void UnitScaleTo::startWithTarget(Unit* target) {
  UnitAction::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void UnitScaleTo::update(float progress) {
  if (target_ == nullptr) return;
  target_->setScaleX(startX_ + (endX_ - startX_) * progress);
  target_->setScaleY(startY_ + (endY_ - startY_) * progress);
}
