/*
 * Calls the stored function on the update whose progress is exactly 1; an empty function is
 * skipped.
 */
#include "battle/unit/UnitCallFunc.h"

UnitCallFunc* UnitCallFunc::create(std::function<void()> callback) {
  return autoreleased(new UnitCallFunc(std::move(callback)));
}

void UnitCallFunc::update(float progress) {
  if (progress == 1.0f && callback_) callback_();
}
