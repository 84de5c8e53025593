/*
 * Fills in an Aircraft's type, resource folder and measures; create() hands it out autoreleased.
 */
#include "battle/unit/Bomber.h"

Bomber::Bomber() {
  setType(unittype::kBomber);
  setResourceFolder("Bomber");
  setHeight(220);
  setHpBarOffset(75);
  setRadius(36.0f);
  setSelectCircleSize(74.0f);
}

Bomber* Bomber::create() { return initAutoreleased(new Bomber()); }
