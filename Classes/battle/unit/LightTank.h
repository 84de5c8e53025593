#pragma once
// The light tank with a bouncing shot.
#include "battle/unit/Tank.h"

class LightTank : public Tank {
 public:
  static LightTank* create();

 protected:
  LightTank();
};
