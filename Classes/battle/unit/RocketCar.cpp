#include "battle/unit/RocketCar.h"

RocketCar::RocketCar() {
  setType(unittype::kRocketCar);
  setResourceFolder("RocketCar");
  setHasSeparateGun(false);
}

RocketCar* RocketCar::create() { return initAutoreleased(new RocketCar()); }
