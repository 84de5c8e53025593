#include "battle/unit/FireCar.h"

#include "battle/unit/MuzzleTables.h"

FireCar::FireCar() {
  setType(unittype::kFireCar);
  setResourceFolder("FireCar");
}

FireCar* FireCar::create() { return initAutoreleased(new FireCar()); }

const std::vector<MuzzleSparkInfo>& FireCar::getMuzzleArray(int /*bulletId*/) const { return muzzletables::fireCar(); }
