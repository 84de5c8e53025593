#pragma once
// The fire car's flame: one lasting bullet that stays on its target and burns
// it at the hit time and then once per attack interval of the car, for as
// long as the car may attack it and keeps it within firing range. Its own end
// does nothing: the car ends it (`FireCar::stopAttack`), when the target is
// lost, changed or out of range, when the car dies or when a shot is
// cancelled.
#include "battle/unit/Bullet.h"

namespace engine {
class Sprite;
}

class BulletFireCar : public Bullet {
 public:
  BulletFireCar() { setAttackTypeValue(kAttackGround); }
  void battleUpdate(int index) override;
  void onPrepare(float prepareSeconds) override;
  void onFire(float flightSeconds) override;
  // An area burn is centred on the car's aim point on its target.
  engine::Vec2 getBombTileFromRecord() override;
  void onFireFailed() override;
  void onDestory() override {}
  void dieAndRemoveSelf() override;
  // Leaving the bullet list, the flame lets its car forget it.
  void leaveLists() override;
  void hashLogicState(StateHasher& hasher) const override;

  // The car's ending of the flame: through the base end (with its end
  // picture), or as a cancelled shot (without).
  void endFlame(bool failed);
  int32_t getNextDamageTime() const { return nextDamageTime_; }

 private:
  // The flame starts at the car's muzzle wherever the car turns (logic: the
  // bullet's place is battle state); the turn and the flip are pictures.
  void followMuzzle();
  void pointFlame();

  int32_t nextDamageTime_ = 0;  // battle time of the next burn; 0 = not started
  engine::Sprite* flameSprite_ = nullptr;  // the main sprite, a child of the flame
};
