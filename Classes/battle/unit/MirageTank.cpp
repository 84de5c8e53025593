#include "battle/unit/MirageTank.h"

MirageTank::MirageTank() {
  setType(unittype::kMirageTank);
  setResourceFolder("MirageTank");
}

MirageTank* MirageTank::create() { return initAutoreleased(new MirageTank()); }
