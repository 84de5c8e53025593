#include "battle/unit/AirShip.h"

AirShip::AirShip() {
  setType(unittype::kAirShip);
  setResourceFolder("AirShip");
}

AirShip* AirShip::create() { return initAutoreleased(new AirShip()); }
