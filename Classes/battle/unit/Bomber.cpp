#include "battle/unit/Bomber.h"

Bomber::Bomber() {
  setType(unittype::kBomber);
  setResourceFolder("Bomber");
  setHeight(220);
}

Bomber* Bomber::create() { return initAutoreleased(new Bomber()); }
