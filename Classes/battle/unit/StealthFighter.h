#pragma once
// The stealth fighter.
#include "battle/unit/Aircraft.h"

class StealthFighter : public Aircraft {
 public:
  static StealthFighter* create();

 protected:
  StealthFighter();
};
