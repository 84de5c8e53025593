#include "battle/unit/Radar.h"

Radar::Radar() {
  setType(unittype::kRadar);
  setResourceFolder("Radar");
  setUnitClass(kUnitClassRadar);
}

Radar* Radar::create() { return initAutoreleased(new Radar()); }
