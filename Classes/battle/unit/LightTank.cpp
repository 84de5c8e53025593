#include "battle/unit/LightTank.h"

LightTank::LightTank() {
  setType(unittype::kLightTank);
  setResourceFolder("LightTank");
}

LightTank* LightTank::create() { return initAutoreleased(new LightTank()); }
