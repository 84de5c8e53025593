#pragma once
// A gold ore field (types 1100 to 1199).
#include "battle/unit/Mineral.h"

class MineralGold : public Mineral {
 public:
  static MineralGold* create(UnitType type);
  int32_t getMineralType() const override { return 1; }

 protected:
  explicit MineralGold(UnitType type) : Mineral(type) {}
};
