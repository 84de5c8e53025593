#pragma once
// Infantry that takes enemy units over: its beam (`BulletMindController`)
// holds one enemy and turns it into a unit of the controller's player.
#include "battle/unit/BeamSoldier.h"

class MindController : public BeamSoldier {
 public:
  static MindController* create();

  using Unit::canAttack;
  // Never itself, a building, a spider, a mutant bug, another controller or a
  // robot, nor a unit a time-stop beam holds; else the base rule (which also
  // refuses units another caster's mind control holds).
  bool canAttack(const Unit* target) const override;
  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;

 protected:
  MindController();
};
