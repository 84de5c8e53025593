#pragma once
// A piece of decor (types 2400 to 2599). Scenery.
#include "battle/unit/Unit.h"

class Decor : public Unit {
 public:
  static Decor* create(UnitType type);

 protected:
  explicit Decor(UnitType type);
};
