/*
 * Fixes the laboratory's type, resource folder and point, leaving the rest to `ResearchBuilding`.
 */
#include "battle/unit/AircommandLab.h"

AircommandLab::AircommandLab() : ResearchBuilding(engine::Vec2(-40.0f, 50.0f)) {
  setType(unittype::kAircommandLab);
  setResourceFolder("AircommandLab");
}

AircommandLab* AircommandLab::create() { return initAutoreleased(new AircommandLab()); }
