#include "battle/unit/Missiles.h"

Missiles::Missiles() {
  setType(unittype::kMissiles);
  setResourceFolder("Missiles");
  setHasSeparateGun(true);
  setMuzzleCount(2);
}

Missiles* Missiles::create() { return initAutoreleased(new Missiles()); }
