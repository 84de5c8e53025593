/*
 * Creates a rock of the given type, or returns null when init fails.
 */
#include "battle/unit/Rock.h"

Rock::Rock(UnitType type) {
  setUnitClass(kUnitClassRock);
  setType(type);
}

Rock* Rock::create(UnitType type) {
  Rock* unit = new Rock(type);
  if (!unit->init()) {
    unit->release();
    return nullptr;
  }
  unit->autorelease();
  return unit;
}
