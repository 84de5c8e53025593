#include "battle/unit/ChariotLab.h"

ChariotLab::ChariotLab() {
  setType(unittype::kChariotLab);
  setResourceFolder("ChariotLab");
}

ChariotLab* ChariotLab::create() { return initAutoreleased(new ChariotLab()); }
