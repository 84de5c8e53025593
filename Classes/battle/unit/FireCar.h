#pragma once
// The flame thrower vehicle.
#include "battle/unit/Tank.h"

class FireCar : public Tank {
 public:
  static FireCar* create();

 protected:
  FireCar();
};
