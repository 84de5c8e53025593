#include "battle/unit/Barrack.h"

Barrack::Barrack() {
  setType(unittype::kBarrack);
  setResourceFolder("Barrack");
}

Barrack* Barrack::create() { return initAutoreleased(new Barrack()); }
