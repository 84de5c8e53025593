#pragma once
// The prism tower: ground defence with a bouncing beam (`BulletPrismTower`)
// and a research queue; it charges its shot with a light and a ball.
#include "battle/unit/ResearchBuilding.h"

class PrismTower : public ResearchBuilding {
 public:
  static PrismTower* create();

  void playAttackAction() override;
  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;

 protected:
  PrismTower();
};
