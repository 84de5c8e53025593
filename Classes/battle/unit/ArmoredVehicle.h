#pragma once
// The armoured troop vehicle.
#include "battle/unit/Tank.h"

class ArmoredVehicle : public Tank {
 public:
  static ArmoredVehicle* create();

  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;

 protected:
  ArmoredVehicle();
};
