/*
 * Creates a crystal field, returning null and releasing the object if init() fails.
 */
#include "battle/unit/MineralCrystal.h"

MineralCrystal* MineralCrystal::create(UnitType type) {
  MineralCrystal* unit = new MineralCrystal(type);
  if (!unit->init()) {
    unit->release();
    return nullptr;
  }
  unit->autorelease();
  return unit;
}
