#pragma once
// Makes the unit visible when it completes (at once: it has no duration).
#include "battle/unit/UnitAction.h"

class UnitShow : public UnitAction {
 public:
  static UnitShow* create();
  void update(float progress) override;

 protected:
  UnitShow() : UnitAction(0.0f) {}
};
