#include "battle/unit/MissileCenter.h"

MissileCenter::MissileCenter() {
  setType(unittype::kMissileCenter);
  setResourceFolder("MissileCenter");
}

MissileCenter* MissileCenter::create() { return initAutoreleased(new MissileCenter()); }
