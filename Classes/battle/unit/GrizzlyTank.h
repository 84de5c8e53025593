#pragma once
// The main battle tank.
#include "battle/unit/Tank.h"

class GrizzlyTank : public Tank {
 public:
  static GrizzlyTank* create();

  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;
  // A short, quick recoil of the turret.
  void playAttackAction() override;

 protected:
  GrizzlyTank();
};
