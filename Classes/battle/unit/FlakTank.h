#pragma once
// The anti-air vehicle firing four barrels in turn.
#include "battle/unit/Tank.h"

class FlakTank : public Tank {
 public:
  static FlakTank* create();

  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;

 protected:
  FlakTank();
};
