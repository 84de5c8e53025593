/*
 * Declares a Tank subclass that outside code obtains through create(), its constructor being
 * protected.
 */
#pragma once
// The heavy armour tank.
#include "battle/unit/Tank.h"

class HeavyArmorTank : public Tank {
 public:
  static HeavyArmorTank* create();

  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;

 protected:
  HeavyArmorTank();
};
