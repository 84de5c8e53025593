#include "battle/unit/SuicideTank.h"

SuicideTank::SuicideTank() {
  setType(unittype::kSuicideTank);
  setResourceFolder("SuicideTank");
  setHasSeparateGun(false);
}

SuicideTank* SuicideTank::create() { return initAutoreleased(new SuicideTank()); }
