#pragma once
// The bullet kinds of the firing unit types: each sets its attack type, its
// flight (logic actions that move the bullet every logic frame, so its tile,
// which area hits read, follows the flight) and its pictures (made only when
// presentation is on; never read by the logic). The hit still comes at the
// bullet's hit time whatever the flight shows.
#include "battle/unit/Bullet.h"

// The ordinary family: a body that tracks the target's aim point, a firing
// flash and an impact picture. The kinds differ only in their pictures.
class BulletGrizzlyTank : public Bullet {
 public:
  BulletGrizzlyTank() { setAttackTypeValue(kAttackGround); }
  void onFire(float flightSeconds) override;
  void dieAndRemoveSelf() override;
};

class BulletAirShip : public Bullet {
 public:
  BulletAirShip() { setAttackTypeValue(kAttackGroundAndAir); }
  void onFire(float flightSeconds) override;
  void dieAndRemoveSelf() override;
};

class BulletApocalypseTankAir : public Bullet {
 public:
  BulletApocalypseTankAir() { setAttackTypeValue(kAttackAir); }
  void onFire(float flightSeconds) override;
  void dieAndRemoveSelf() override;
};

class BulletFlakTank : public Bullet {
 public:
  BulletFlakTank() { setAttackTypeValue(kAttackAir); }
  void onFire(float flightSeconds) override;
  void dieAndRemoveSelf() override;
};

class BulletFlyMan : public Bullet {
 public:
  BulletFlyMan() { setAttackTypeValue(kAttackGroundAndAir); }
  void onFire(float flightSeconds) override;
  void dieAndRemoveSelf() override;
};

class BulletHeavyArmorTank : public Bullet {
 public:
  BulletHeavyArmorTank() { setAttackTypeValue(kAttackGround); }
  void onFire(float flightSeconds) override;
  void dieAndRemoveSelf() override;
};

class BulletJFighter : public Bullet {
 public:
  BulletJFighter() { setAttackTypeValue(kAttackAir); }
  void onFire(float flightSeconds) override;
  void dieAndRemoveSelf() override;
};

class BulletMirageTank : public Bullet {
 public:
  BulletMirageTank() { setAttackTypeValue(kAttackGround); }
  void onFire(float flightSeconds) override;
  void dieAndRemoveSelf() override;
};

class BulletRobot : public Bullet {
 public:
  BulletRobot() { setAttackTypeValue(kAttackGround); }
  void onFire(float flightSeconds) override;
  void dieAndRemoveSelf() override;
};

class BulletRobotAir : public Bullet {
 public:
  BulletRobotAir() { setAttackTypeValue(kAttackAir); }
  void onFire(float flightSeconds) override;
  void dieAndRemoveSelf() override;
};

// The silo's anti-air missile: a curved path to the moving target.
class BulletMissiles : public Bullet {
 public:
  BulletMissiles() { setAttackTypeValue(kAttackAir); }
  void onFire(float flightSeconds) override;
  void dieAndRemoveSelf() override;
};

// Shots without flight: the bullet stays at the muzzle; pictures show the shot.
class BulletAmericanSoldier : public Bullet {
 public:
  BulletAmericanSoldier() { setAttackTypeValue(kAttackGround); }
  void onFire(float flightSeconds) override;
  void dieAndRemoveSelf() override;
};

class BulletApocalypseTank : public Bullet {
 public:
  BulletApocalypseTank() { setAttackTypeValue(kAttackGround); }
  void onFire(float flightSeconds) override;
  void dieAndRemoveSelf() override;
};

class BulletArmoredVehicle : public Bullet {
 public:
  BulletArmoredVehicle() { setAttackTypeValue(kAttackGround); }
  void onFire(float flightSeconds) override;
  void dieAndRemoveSelf() override;
};

class BulletTeslaTrooper : public Bullet {
 public:
  BulletTeslaTrooper() { setAttackTypeValue(kAttackGround); }
  void onFire(float flightSeconds) override;
  void dieAndRemoveSelf() override;

 private:
  float arcAngle_ = 0.0f;  // picture only: the impact is rotated like the arc
};

class BulletMutantBug : public Bullet {
 public:
  BulletMutantBug() { setAttackTypeValue(kAttackGround); }
  void onFire(float flightSeconds) override;
  void dieAndRemoveSelf() override;
};

// A falling bomb: it drops even when the bomber has died meanwhile.
class BulletBomber : public Bullet {
 public:
  BulletBomber() { setAttackTypeValue(kAttackGround); }
  bool isFireInterrupt() override { return false; }
  void onPrepare(float prepareSeconds) override;
  void onFire(float flightSeconds) override;
  void dieAndRemoveSelf() override;
};

// A shell thrown at the tile aimed at during preparation, wherever the
// target goes meanwhile.
class BulletRocketCar : public Bullet {
 public:
  BulletRocketCar() { setAttackTypeValue(kAttackGround); }
  void onPrepare(float prepareSeconds) override;
  void onFire(float flightSeconds) override;
  void dieAndRemoveSelf() override;
  void hashLogicState(StateHasher& hasher) const override;
  const engine::Vec2& getAimTile() const { return aimTile_; }

 private:
  engine::Vec2 aimTile_;
};

// A beam that lives on after its hit until its own sequence ends it.
class BulletStealthFighter : public Bullet {
 public:
  BulletStealthFighter() { setAttackTypeValue(kAttackGroundAndAir); }
  void onFire(float flightSeconds) override;
  void onDestory() override {}
  void dieAndRemoveSelf() override;
};

// The spider's leap: the spider's body rides the bullet and dies with it.
class BulletSpider : public Bullet {
 public:
  BulletSpider() { setAttackTypeValue(kAttackGround); }
  void onFire(float flightSeconds) override;
  void onDestory() override;
  void dieAndRemoveSelf() override;
};

// The blast of a dying suicide tank: no target, centred on the tank, and it
// spares nobody in range, the tank's own team included.
class BulletSuicideTank : public Bullet {
 public:
  BulletSuicideTank() { setAttackTypeValue(kAttackGround); }
  bool isFireInterrupt() override { return false; }
  using Bullet::canAttack;
  bool canAttack(const Unit* target) const override;
  void onFire(float flightSeconds) override;
  void onDestory() override;
  void dieAndRemoveSelf() override;
};
