#pragma once
// A tree (types 2100 to 2199). Scenery: it never joins the logic's unit list.
#include "battle/unit/Unit.h"

class Tree : public Unit {
 public:
  static Tree* create(UnitType type);

 protected:
  explicit Tree(UnitType type);
};
