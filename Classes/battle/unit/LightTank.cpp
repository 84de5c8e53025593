/*
 * Sets the type and resource folder and leaves the other settings to Tank; the muzzle table
 * ignores the bullet id.
 */
#include "battle/unit/LightTank.h"

#include "battle/unit/MuzzleTables.h"

LightTank::LightTank() {
  setType(unittype::kLightTank);
  setResourceFolder("LightTank");
}

LightTank* LightTank::create() { return initAutoreleased(new LightTank()); }

const std::vector<MuzzleSparkInfo>& LightTank::getMuzzleArray(int /*bulletId*/) const {
  return muzzletables::lightTank();
}
