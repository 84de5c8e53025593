#include "battle/unit/AircommandLab.h"

AircommandLab::AircommandLab() {
  setType(unittype::kAircommandLab);
  setResourceFolder("AircommandLab");
}

AircommandLab* AircommandLab::create() { return initAutoreleased(new AircommandLab()); }
