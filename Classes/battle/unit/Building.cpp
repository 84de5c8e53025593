#include "battle/unit/Building.h"

Building::Building() {
  setUnitClass(kUnitClassBuilding);
  setAimOffset(kAimOffset);
  setLogicalScale(kBaseScale);
}

bool Building::init() {
  if (!Unit::init()) return false;
  setScale(kBaseScale);
  return true;
}

bool Building::getHole(MapPolygon* hole) const {
  if (hole == nullptr) return false;
  // The outline is built once, on first use, and kept.
  *hole = HoleUnit::getHole();
  return !hole->empty();
}
