#include "battle/unit/GrizzlyTank.h"

#include "battle/unit/MuzzleTables.h"

GrizzlyTank::GrizzlyTank() {
  setType(unittype::kGrizzlyTank);
  setResourceFolder("GrizzlyTank");
}

GrizzlyTank* GrizzlyTank::create() { return initAutoreleased(new GrizzlyTank()); }

const std::vector<MuzzleSparkInfo>& GrizzlyTank::getMuzzleArray(int /*bulletId*/) const { return muzzletables::grizzlyTank(); }
