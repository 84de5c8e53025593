#include "battle/unit/FireCar.h"

FireCar::FireCar() {
  setType(unittype::kFireCar);
  setResourceFolder("FireCar");
}

FireCar* FireCar::create() { return initAutoreleased(new FireCar()); }
