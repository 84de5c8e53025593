#pragma once
// Vehicles with a turret that turns on its own.
#include "battle/unit/Soldier.h"

class Tank : public Soldier {
 public:
  // The body stands still while the turret animates; the tracks' effect layer
  // runs while moving.
  void playStandAction() override;
  void playMoveAction() override;
  void playAttackAction() override;
  void playGunAction() override;
  // A wreck and two explosions left in the scene; the tank goes at once.
  void dieAndRemoveSelf() override;

 protected:
  Tank();

  // Pictures of the vehicles: a battle that is shown and not catching up.
  bool picturesOn() const;
  // The effect layer hidden and stopped.
  void hideEffectLayer();
};
