/*
 * Builds scenery units of a given type, returning null when init fails.
 */
#include "battle/unit/Decor.h"

Decor::Decor(UnitType type) {
  setUnitClass(kUnitClassDecor);
  setType(type);
}

Decor* Decor::create(UnitType type) {
  Decor* unit = new Decor(type);
  if (!unit->init()) {
    unit->release();
    return nullptr;
  }
  unit->autorelease();
  return unit;
}
