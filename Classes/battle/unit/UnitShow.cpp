/*
 * Shows the target on an update whose progress is exactly 1.
 */
#include "battle/unit/UnitShow.h"

#include "battle/unit/Unit.h"

UnitShow* UnitShow::create() { return autoreleased(new UnitShow()); }

void UnitShow::update(float progress) {
  if (progress == 1.0f && target_ != nullptr) target_->setVisible(true);
}
