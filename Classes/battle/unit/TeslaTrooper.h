#pragma once
// Chain lightning infantry.
#include "battle/unit/Soldier.h"

class TeslaTrooper : public Soldier {
 public:
  static TeslaTrooper* create();

  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;
  // Falls facing an even direction, whatever the effects setting.
  void dieAndRemoveSelf() override;

 protected:
  TeslaTrooper();
};
