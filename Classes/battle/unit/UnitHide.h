#pragma once
// Hides the unit when it completes (at once: it has no duration).
#include "battle/unit/UnitAction.h"

class UnitHide : public UnitAction {
 public:
  static UnitHide* create();
  void update(float progress) override;

 protected:
  UnitHide() : UnitAction(0.0f) {}
};
