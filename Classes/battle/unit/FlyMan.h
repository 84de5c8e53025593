#pragma once
// Flying infantry.
#include "battle/unit/Aircraft.h"

class FlyMan : public Aircraft {
 public:
  static FlyMan* create();

  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;
  void playAttackAction() override;
  // The body falls from its height to the ground while it dies.
  void dieAndRemoveSelf() override;

 protected:
  FlyMan();
};
