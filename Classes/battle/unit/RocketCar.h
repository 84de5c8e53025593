#pragma once
// The rocket launcher vehicle.
#include "battle/unit/Tank.h"

class RocketCar : public Tank {
 public:
  static RocketCar* create();

  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;
  // The launcher rises, waits a second and folds back; the tracks stop.
  void playAttackAction() override;

 protected:
  RocketCar();
};
