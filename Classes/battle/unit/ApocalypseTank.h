#pragma once
// The heavy tank with two barrels.
#include "battle/unit/Tank.h"

class ApocalypseTank : public Tank {
 public:
  static ApocalypseTank* create();

 protected:
  ApocalypseTank();
};
