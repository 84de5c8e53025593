/*
 * Sets the type and art folder of this soldier, takes its muzzle points from a table shared by all
 * bullet ids, and dies through `dieFacingRaised`.
 */
#include "battle/unit/TeslaTrooper.h"

#include "battle/unit/MuzzleTables.h"

TeslaTrooper::TeslaTrooper() {
  setType(unittype::kTeslaTrooper);
  setResourceFolder("TeslaTrooper");
}

TeslaTrooper* TeslaTrooper::create() { return initAutoreleased(new TeslaTrooper()); }

const std::vector<MuzzleSparkInfo>& TeslaTrooper::getMuzzleArray(int /*bulletId*/) const {
  return muzzletables::teslaTrooper();
}

void TeslaTrooper::dieAndRemoveSelf() { dieFacingRaised(); }
