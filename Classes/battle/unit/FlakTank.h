#pragma once
// The anti-air vehicle firing four barrels in turn.
#include "battle/unit/Tank.h"

class FlakTank : public Tank {
 public:
  static FlakTank* create();

  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;
  // A magazine of four shots: the shot that starts a fresh magazine waits a
  // second longer, and every 500 ms out of the attack status gives one back.
  int32_t getAttackSpeed(bool air) const override;
  void attack() override;
  void setUnitStatus(const UnitStatus& status) override;
  // The shells show the shots: only the tracks stop.
  void playAttackAction() override;
  void hashLogicState(StateHasher& hasher) const override;
  void filledBullets();
  int32_t getBurstCount() const { return burstCount_; }
  int32_t getReloadStart() const { return reloadStart_; }

 protected:
  FlakTank();

 private:
  int32_t burstCount_ = 0;   // shots fired from the current magazine, 0 to 3
  int32_t reloadStart_ = 0;  // battle time the tank stopped attacking; 0 = none
};
