/*
 * Sets the type and resource folder and answers every bullet id with the same muzzle table.
 */
#include "battle/unit/AmericanSoldier.h"

#include "battle/unit/MuzzleTables.h"

AmericanSoldier::AmericanSoldier() {
  setType(unittype::kAmericanSoldier);
  setResourceFolder("AmericanSoldier");
}

AmericanSoldier* AmericanSoldier::create() { return initAutoreleased(new AmericanSoldier()); }

const std::vector<MuzzleSparkInfo>& AmericanSoldier::getMuzzleArray(int /*bulletId*/) const { return muzzletables::americanSoldier(); }
