#include "battle/unit/HeavyArmorTank.h"

HeavyArmorTank::HeavyArmorTank() {
  setType(unittype::kHeavyArmorTank);
  setResourceFolder("HeavyArmorTank");
}

HeavyArmorTank* HeavyArmorTank::create() { return initAutoreleased(new HeavyArmorTank()); }
