#pragma once
// The flame thrower vehicle. It fires one lasting flame (`BulletFireCar`) at
// its target and fires nothing new while the flame burns; the flame ends on a
// new target, the car's death, the flame's own range check or a cancelled
// shot, and the car may attack again 400 ms later.
#include "battle/unit/Tank.h"

class BulletFireCar;

class FireCar : public Tank {
 public:
  static FireCar* create();

  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;
  // A target other than the current one ends the flame first.
  void setTarget(LogicUnit* target, int slot) override;
  // Stops to burn, aims at its target and lights a flame once the gun is
  // turned and the interval has passed; true when it lit one.
  bool attackLogic() override;
  void onDie(Unit* killer, BattlePlayer* killerPlayer) override;
  void leaveLists() override;
  void hashLogicState(StateHasher& hasher) const override;

  // Ends the flame, as a cancelled shot when `failed`; the car waits 400 ms
  // before it thinks and attacks again. Nothing without a flame.
  void stopAttack(bool failed);
  // The flame leaves the battle: the car no longer holds it.
  void forgetFlame(const BulletFireCar* flame);
  BulletFireCar* getFlame() const { return flame_; }

 protected:
  FireCar();
  ~FireCar() override;

 private:
  void takeFlame(BulletFireCar* flame);
  BulletFireCar* releaseFlame();

  BulletFireCar* flame_ = nullptr;  // retained while it burns
};
