#include "battle/unit/Aircraft.h"

Aircraft::Aircraft() {
  setHeight(kHeight);
  setAimOffset(kAimOffset);
  setHpBarOffset(80);
}

bool Aircraft::init() {
  if (!Soldier::init()) return false;
  setFlying(true);
  return true;
}
