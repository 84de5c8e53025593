#include "battle/unit/JFighter.h"

JFighter::JFighter() {
  setType(unittype::kJFighter);
  setResourceFolder("JFighter");
  setMuzzleCount(6);
}

JFighter* JFighter::create() { return initAutoreleased(new JFighter()); }
