/*
 * Acts only on the update with progress exactly 1, and only with a target set.
 */
#include "battle/unit/UnitHide.h"

#include "battle/unit/Unit.h"

UnitHide* UnitHide::create() { return autoreleased(new UnitHide()); }

void UnitHide::update(float progress) {
  if (progress == 1.0f && target_ != nullptr) target_->setVisible(false);
}
