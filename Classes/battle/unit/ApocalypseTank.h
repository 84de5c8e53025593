#pragma once
// The heavy tank with two barrels.
#include "battle/unit/Tank.h"

class ApocalypseTank : public Tank {
 public:
  static ApocalypseTank* create();

  // The air table for the air bullet, the ground table for the ground
  // bullet, nothing for any other id.
  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;

 protected:
  ApocalypseTank();
};
