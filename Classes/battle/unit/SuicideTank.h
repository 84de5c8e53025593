#pragma once
// The vehicle that blows itself up: its attack is its own death, its shot the
// blast; killed by most weapons it explodes where it dies. Either blast is a
// bullet of its own, stepped by the battle's bullet loop like any other.
#include "battle/unit/Tank.h"

class SuicideTank : public Tank {
 public:
  static SuicideTank* create();

  // The base attack, then the tank dies at once (no blast of its death: the
  // shot that follows in the same step is the blast).
  void attack() override;
  // The soldier's bookkeeping; then, killed by anything but a mind
  // controller or a spacetime soldier and not yet exploded, it fires its
  // ground bullet at its own tile.
  void onDie(Unit* killer, BattlePlayer* killerPlayer) override;
  // Gone from the scene at once: the blast is all there is to see.
  void dieAndRemoveSelf() override;
  void hashLogicState(StateHasher& hasher) const override;
  bool hasExploded() const { return exploded_; }

 protected:
  SuicideTank();

 private:
  bool exploded_ = false;
};
