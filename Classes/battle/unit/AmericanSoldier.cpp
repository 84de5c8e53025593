#include "battle/unit/AmericanSoldier.h"

AmericanSoldier::AmericanSoldier() {
  setType(unittype::kAmericanSoldier);
  setResourceFolder("AmericanSoldier");
}

AmericanSoldier* AmericanSoldier::create() { return initAutoreleased(new AmericanSoldier()); }
