#pragma once
// Decorative scenery (types 2400 to 2599).
#include "battle/unit/Unit.h"

class Decor : public Unit {
 public:
  static Decor* create(UnitType type);

 protected:
  explicit Decor(UnitType type);
};
