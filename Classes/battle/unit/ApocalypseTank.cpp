#include "battle/unit/ApocalypseTank.h"

ApocalypseTank::ApocalypseTank() {
  setType(unittype::kApocalypseTank);
  setResourceFolder("ApocalypseTank");
  setMuzzleCount(2);
}

ApocalypseTank* ApocalypseTank::create() { return initAutoreleased(new ApocalypseTank()); }
