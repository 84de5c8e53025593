#include "battle/unit/FlyMan.h"

FlyMan::FlyMan() {
  setType(unittype::kFlyMan);
  setResourceFolder("FlyMan");
  setAimOffset(25);
}

FlyMan* FlyMan::create() { return initAutoreleased(new FlyMan()); }
