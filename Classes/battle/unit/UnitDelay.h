/*
 * Passes its duration to the base class and adds no update of its own.
 */
#pragma once
// Waits; does nothing else.
#include "battle/unit/UnitAction.h"

class UnitDelay : public UnitAction {
 public:
  static UnitDelay* create(float duration);

 protected:
  explicit UnitDelay(float duration) : UnitAction(duration) {}
};
