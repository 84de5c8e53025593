#pragma once
// The missile centre's bombs, by the owner's missile type: the high
// explosive (every type but 1002 and 1003) damages enemy ground units and
// buildings in its bomb range; the shield (1002) makes the launcher's own and
// allied soldiers invincible; the electromagnetic bomb (1003) paralyses enemy
// soldiers but six infantry kinds. The bomb waits its preparation at the
// centre (cancelled when the centre is destroyed or disabled meanwhile),
// rises and falls for the row's fall time on the attack tile and acts there.
#include <cstdint>
#include <vector>

#include "battle/unit/Bullet.h"

class BulletMissileBomb : public Bullet {
 public:
  void onPrepare(float prepareSeconds) override;
  void fire() override;
  void onFire(float fallSeconds) override;
  // The blast's centre: the attack tile the bomb falls on.
  engine::Vec2 getBombTileFromRecord() override { return getRecordedPoint(); }
  void dieAndRemoveSelf() override;

 protected:
  explicit BulletMissileBomb(int32_t attackType) { setAttackTypeValue(attackType); }
  // "Missile1001" and the like: the bomb's picture folder.
  virtual const char* folder() const = 0;
  // The shield's and the pulse's hit: `apply` on every unit of the unit list,
  // in order, that the kind may affect within the bomb range of its tile.
  void affectInRange();
  virtual void apply(Unit* unit, int32_t durationMs) = 0;
  float ringScale(float artWidth) const;
  // The pictures of the impact: a ring scaled to the bomb range over art of
  // that width (0: the bomb's own scale, below 0: unscaled).
  struct Blast {
    const char* part;
    float ringArtWidth;
  };
  virtual std::vector<Blast> blasts() const;
};

class BulletHighExplosiveBomb : public BulletMissileBomb {
 public:
  BulletHighExplosiveBomb() : BulletMissileBomb(kAttackGround) {}

 protected:
  const char* folder() const override { return "Missile1001"; }
  void apply(Unit* /*unit*/, int32_t /*durationMs*/) override {}
};

class BulletSuperShieldBomb : public BulletMissileBomb {
 public:
  BulletSuperShieldBomb() : BulletMissileBomb(kAttackGroundAndAir) {}
  using Bullet::canAttack;
  // The launcher's own and allied soldiers, alive; never buildings.
  bool canAttack(const Unit* target) const override;
  void hit() override { affectInRange(); }

 protected:
  const char* folder() const override { return "Missile1002"; }
  void apply(Unit* unit, int32_t durationMs) override;
  std::vector<Blast> blasts() const override;
};

class BulletElectricityMagneticBomb : public BulletMissileBomb {
 public:
  BulletElectricityMagneticBomb() : BulletMissileBomb(kAttackGroundAndAir) {}
  using Bullet::canAttack;
  // Enemy soldiers but riflemen, tesla troopers, mutant bugs, mind
  // controllers, space-time soldiers and fly men; never buildings.
  bool canAttack(const Unit* target) const override;
  void hit() override { affectInRange(); }

 protected:
  const char* folder() const override { return "Missile1003"; }
  void apply(Unit* unit, int32_t durationMs) override;
  std::vector<Blast> blasts() const override;
};
