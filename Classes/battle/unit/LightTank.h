/*
 * Declares a Tank subclass with its own muzzle table, made through create().
 */
#pragma once
// The light tank.
#include "battle/unit/Tank.h"

class LightTank : public Tank {
 public:
  static LightTank* create();

  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;

 protected:
  LightTank();
};
