#pragma once
// The main battle tank.
#include "battle/unit/Tank.h"

class GrizzlyTank : public Tank {
 public:
  static GrizzlyTank* create();

 protected:
  GrizzlyTank();
};
