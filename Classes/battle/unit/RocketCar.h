#pragma once
// The rocket launcher vehicle.
#include "battle/unit/Tank.h"

class RocketCar : public Tank {
 public:
  static RocketCar* create();

 protected:
  RocketCar();
};
