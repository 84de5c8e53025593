#pragma once
// The heavy armour tank.
#include "battle/unit/Tank.h"

class HeavyArmorTank : public Tank {
 public:
  static HeavyArmorTank* create();

 protected:
  HeavyArmorTank();
};
