/*
 * Gives the vehicle laboratory its type, resource folder and the offset handed to
 * ResearchBuilding.
 */
#include "battle/unit/ChariotLab.h"

ChariotLab::ChariotLab() : ResearchBuilding(engine::Vec2(-60.0f, 70.0f)) {
  setType(unittype::kChariotLab);
  setResourceFolder("ChariotLab");
}

ChariotLab* ChariotLab::create() { return initAutoreleased(new ChariotLab()); }
