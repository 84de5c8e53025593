#pragma once
// The missile silo: anti-air defence firing from two rails in turn, with a
// turning launcher and a research queue. It starts facing its unit id mod 16.
#include "battle/unit/ResearchBuilding.h"

class Missiles : public ResearchBuilding {
 public:
  static Missiles* create();

  void onBorn() override;
  void playGunAction() override;
  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;
  void updateBody() override;

 protected:
  Missiles();

 private:
  void updateGun();

  engine::Sprite* secondColour_ = nullptr;  // the body's second colour layer, a child
};
