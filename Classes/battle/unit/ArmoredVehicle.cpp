#include "battle/unit/ArmoredVehicle.h"

ArmoredVehicle::ArmoredVehicle() {
  setType(unittype::kArmoredVehicle);
  setResourceFolder("ArmoredVehicle");
}

ArmoredVehicle* ArmoredVehicle::create() { return initAutoreleased(new ArmoredVehicle()); }
