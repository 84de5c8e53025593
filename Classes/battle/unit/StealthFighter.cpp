#include "battle/unit/StealthFighter.h"

StealthFighter::StealthFighter() {
  setType(unittype::kStealthFighter);
  setResourceFolder("StealthFighter");
  setFlying(true);
}

StealthFighter* StealthFighter::create() { return initAutoreleased(new StealthFighter()); }
