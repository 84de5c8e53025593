#pragma once
// The flame thrower vehicle.
#include "battle/unit/Tank.h"

class FireCar : public Tank {
 public:
  static FireCar* create();

  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;

 protected:
  FireCar();
};
