#pragma once
// The jet fighter: six missiles, two a shot from its left and right racks in
// turn, and a longer pause after every third pair.
#include "battle/unit/Aircraft.h"

class JFighter : public Aircraft {
 public:
  static constexpr int32_t kMuzzles = 6;
  // A second without firing and the racks start again from the first muzzle;
  // the pair fired from muzzle 4 is followed by a pause of this length.
  static constexpr int32_t kIdleRestartMs = 1000;
  static constexpr int32_t kReloadMs = 1000;

  static JFighter* create();

  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;
  int32_t getAttackSpeed(bool air) const override;
  bool attackLogic() override;

 protected:
  JFighter();
};
