#pragma once
// The bouncing beams of the light tank and the prism tower. A beam hits its
// target at the hit time as any bullet does, and lives on: flight seconds
// after firing, from its own action sequence (a logic frame's action step,
// never a hit), it sends one bullet from the hit point to each of the best
// other enemies within the multiple attack range (multiple attack - 1 of
// them, in the area search's order). The bounced bullets carry the damage x
// the multiple attack attenuation once, fire at the first think tick at or
// after their creation and never bounce again. The beam ends itself about 2 x
// flight + 0.1 s after firing.
#include "battle/unit/Bullet.h"

namespace engine {
class Node;
}

class BulletBounceBeam : public Bullet {
 public:
  BulletBounceBeam() { setAttackTypeValue(kAttackGround); }
  void onFire(float flightSeconds) override;
  void onDestory() override {}
  void dieAndRemoveSelf() override;
  void hashLogicState(StateHasher& hasher) const override;

  // Run by the beam's sequence: the bounced bullets.
  void bounceAttack();
  bool isBounced() const { return bounced_; }
  const engine::Vec2& getAimOffset() const { return aimOffset_; }

 protected:
  ~BulletBounceBeam() override;
  // Pictures of the kind.
  virtual void showBeam() = 0;
  virtual const char* hitPattern() const = 0;

 private:
  void showHitPicture(float flightSeconds);

  bool bounced_ = false;  // made by a bounce: does not bounce again
  engine::Node* hitPicture_ = nullptr;  // retained; follows the target (presentation)
  engine::Vec2 aimOffset_;  // aim point on the target minus its scene point, at firing
};

class BulletLightTank : public BulletBounceBeam {
 public:
  void onPrepare(float prepareSeconds) override;

 protected:
  void showBeam() override;
  const char* hitPattern() const override { return "LightTank/bullet/hit/%d.png"; }
};

class BulletPrismTower : public BulletBounceBeam {
 protected:
  void showBeam() override;
  const char* hitPattern() const override { return "PrismTower/bullet/hit/%d.png"; }
};
