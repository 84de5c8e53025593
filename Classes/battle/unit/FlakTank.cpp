#include "battle/unit/FlakTank.h"

FlakTank::FlakTank() {
  setType(unittype::kFlakTank);
  setResourceFolder("FlakTank");
  setMuzzleCount(4);
}

FlakTank* FlakTank::create() { return initAutoreleased(new FlakTank()); }
