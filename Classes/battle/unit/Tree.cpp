/*
 * Sets class and type before `init`, which reads both to find the config row.
 */
#include "battle/unit/Tree.h"

Tree::Tree(UnitType type) {
  setUnitClass(kUnitClassTree);
  setType(type);
}

Tree* Tree::create(UnitType type) {
  Tree* unit = new Tree(type);
  if (!unit->init()) {
    unit->release();
    return nullptr;
  }
  unit->autorelease();
  return unit;
}
