#include "battle/unit/FlyMan.h"

#include "battle/unit/MuzzleTables.h"

FlyMan::FlyMan() {
  setType(unittype::kFlyMan);
  setResourceFolder("FlyMan");
  setAimOffset(25);
  setRadius(22.0f);
}

FlyMan* FlyMan::create() { return initAutoreleased(new FlyMan()); }

const std::vector<MuzzleSparkInfo>& FlyMan::getMuzzleArray(int /*bulletId*/) const { return muzzletables::flyMan(); }
