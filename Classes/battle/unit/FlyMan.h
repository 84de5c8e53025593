#pragma once
// Flying infantry.
#include "battle/unit/Aircraft.h"

class FlyMan : public Aircraft {
 public:
  static FlyMan* create();

  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;

 protected:
  FlyMan();
};
