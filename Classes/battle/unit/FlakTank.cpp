#include "battle/unit/FlakTank.h"

#include "battle/unit/MuzzleTables.h"

FlakTank::FlakTank() {
  setType(unittype::kFlakTank);
  setResourceFolder("FlakTank");
  setMuzzleCount(4);
}

FlakTank* FlakTank::create() { return initAutoreleased(new FlakTank()); }

const std::vector<MuzzleSparkInfo>& FlakTank::getMuzzleArray(int /*bulletId*/) const { return muzzletables::flakTank(); }
