#pragma once
// The armoured troop vehicle: when it is destroyed its crew bails out, one
// rifleman per place of population it took.
#include "battle/unit/Tank.h"

class ArmoredVehicle : public Tank {
 public:
  static ArmoredVehicle* create();

  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;
  // Its gun turns on the move (held while a turn of it runs), with the tracks.
  void playMoveAction() override;
  // A vehicle taken over or erased by a mind controller's or a spacetime
  // man's weapon, or one that dies without a killer, releases nobody.
  void onDie(Unit* killer, BattlePlayer* killerPlayer) override;
  // The crew around the wreck: riflemen on the rings around its tile, in a
  // fixed order, each walking from the wreck to its place.
  void createNewSoldier();

 protected:
  ArmoredVehicle();
};
