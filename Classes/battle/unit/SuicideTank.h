#pragma once
// The vehicle that blows itself up.
#include "battle/unit/Tank.h"

class SuicideTank : public Tank {
 public:
  static SuicideTank* create();

 protected:
  SuicideTank();
};
