#include "battle/unit/Soldier.h"

Soldier::Soldier() {
  setUnitClass(kUnitClassSoldier);
  setAimOffset(kAimOffset);
  setDisplayScale(kDisplayScale);
  setLogicalScale(kDisplayScale);
}

bool Soldier::init() {
  if (!Unit::init()) return false;
  setScale(getDisplayScale());
  return true;
}
