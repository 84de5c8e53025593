#pragma once
// The airship: turns at 16 direction steps per second.
#include "battle/unit/Aircraft.h"

class AirShip : public Aircraft {
 public:
  static AirShip* create();

 protected:
  AirShip();
};
