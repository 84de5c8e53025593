#pragma once
// The missile centre: charges and launches the missile skill. Completed, it
// takes its owner's missile type (the bullet id of the bomb) and the cooldown
// of that bullet row (7 s without one); the first missile is ready 3 s after
// completion. The charge countdown falls by the time since the previous think
// tick; a missile command sets the attack tile and the Attack status, and the
// next think tick launches the bomb and starts the countdown again.
#include <cstdint>

#include "battle/logic/LogicUnit.h"
#include "battle/unit/Building.h"

class MissileCenter : public Building, public LogicMissileCenter {
 public:
  static MissileCenter* create();

  // --- LogicMissileCenter ---
  int32_t getChargeCountdown() const override { return chargeCountdown_; }
  int32_t getMissileType() const override { return missileType_; }
  void setAttackTile(const engine::Vec2& tile) override { attackTile_ = tile; }
  virtual engine::Vec2 getAttackTile() const { return attackTile_; }
  using Unit::getAttackTile;
  LogicMissileCenter* asMissileCenter() override { return this; }

  void onBorn() override;
  void battleUpdate(int index) override;
  void fightStatusAttack() override;
  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;
  void updateBody() override;
  void buildFinish() override;
  void hashLogicState(StateHasher& hasher) const override;

  // The silo picture opens when charged and closes after a launch
  // (presentation: the open flag is not battle state).
  void buildingOpen();
  void buildingClose();
  bool isOpen() const { return open_; }
  int32_t getCooldown() const { return cooldown_; }

  static constexpr int32_t kDefaultCooldownMs = 7000;
  static constexpr int32_t kFirstChargeMs = 3000;

 protected:
  MissileCenter();

 private:
  void arm();
  void playOpenOrClose(const char* part);

  int32_t cooldown_ = 0;         // ms from one launch to the next
  int32_t chargeCountdown_ = 0;  // ms until the next launch is allowed; 0 = ready
  engine::Vec2 attackTile_;      // where the next missile goes, in tiles
  bool open_ = false;
  int32_t missileType_ = 0;
};
