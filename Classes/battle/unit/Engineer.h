#pragma once
// The engineer: repairs buildings.
#include "battle/unit/Soldier.h"

class Engineer : public Soldier {
 public:
  static Engineer* create();

  void playMoveAction() override { walkAsInfantry(); }
  void dieAndRemoveSelf() override { dieAsInfantry(); }
  // The repair pose the tutorial shows: the attack status and an even
  // direction, both battle state, so it is called only from inside a think
  // tick (the tutorial's step runs there).
  void playRepair();

 protected:
  Engineer();
};
