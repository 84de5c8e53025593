#include "battle/unit/BarrackLab.h"

BarrackLab::BarrackLab() {
  setType(unittype::kBarrackLab);
  setResourceFolder("BarrackLab");
}

BarrackLab* BarrackLab::create() { return initAutoreleased(new BarrackLab()); }
