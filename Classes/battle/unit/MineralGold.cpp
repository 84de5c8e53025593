/*
 * Builds a gold field and returns it autoreleased, or null when init() fails.
 */
#include "battle/unit/MineralGold.h"

MineralGold* MineralGold::create(UnitType type) {
  MineralGold* unit = new MineralGold(type);
  if (!unit->init()) {
    unit->release();
    return nullptr;
  }
  unit->autorelease();
  return unit;
}
