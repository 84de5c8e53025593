#pragma once
// Does nothing and has no duration: the partner of a lone action in a spawn.
#include "battle/unit/UnitAction.h"

class UnitExtra : public UnitAction {
 public:
  static UnitExtra* create();

 protected:
  UnitExtra() : UnitAction(0.0f) {}
};
