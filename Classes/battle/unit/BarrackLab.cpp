/*
 * Fills in a ResearchBuilding's type and resource folder; create() hands it out autoreleased.
 */
#include "battle/unit/BarrackLab.h"

BarrackLab::BarrackLab() : ResearchBuilding(engine::Vec2(-50.0f, 60.0f)) {
  setType(unittype::kBarrackLab);
  setResourceFolder("BarrackLab");
}

BarrackLab* BarrackLab::create() { return initAutoreleased(new BarrackLab()); }
