#pragma once
// The airship: turns at 16 direction steps per second.
#include "battle/unit/Aircraft.h"

class AirShip : public Aircraft {
 public:
  static AirShip* create();

  // Three explosions along its hull, then it reddens and fades.
  void dieAndRemoveSelf() override;

 protected:
  AirShip();
};
