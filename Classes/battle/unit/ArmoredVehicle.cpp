#include "battle/unit/ArmoredVehicle.h"

#include "battle/unit/MuzzleTables.h"

ArmoredVehicle::ArmoredVehicle() {
  setType(unittype::kArmoredVehicle);
  setResourceFolder("ArmoredVehicle");
}

ArmoredVehicle* ArmoredVehicle::create() { return initAutoreleased(new ArmoredVehicle()); }

const std::vector<MuzzleSparkInfo>& ArmoredVehicle::getMuzzleArray(int /*bulletId*/) const { return muzzletables::armoredVehicle(); }
