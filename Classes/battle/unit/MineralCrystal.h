#pragma once
// A crystal ore field (types 1201 to 1299).
#include "battle/unit/Mineral.h"

class MineralCrystal : public Mineral {
 public:
  static MineralCrystal* create(UnitType type);
  int32_t getMineralType() const override { return 2; }

 protected:
  explicit MineralCrystal(UnitType type) : Mineral(type) {}
};
