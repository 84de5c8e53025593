#include "battle/unit/AirShip.h"

AirShip::AirShip() {
  setType(unittype::kAirShip);
  setResourceFolder("AirShip");
  setHpBarWidth(78);
  setHpBarOffset(100);
  setHeight(190);
  setRadius(50.0f);
}

AirShip* AirShip::create() { return initAutoreleased(new AirShip()); }
