#pragma once
// A rock (types 2200 to 2299). Scenery: it never joins the logic's unit list.
#include "battle/unit/Unit.h"

class Rock : public Unit {
 public:
  static Rock* create(UnitType type);

 protected:
  explicit Rock(UnitType type);
};
