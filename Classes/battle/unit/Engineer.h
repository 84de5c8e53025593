#pragma once
// The engineer: repairs buildings.
#include "battle/unit/Soldier.h"

class Engineer : public Soldier {
 public:
  static Engineer* create();

  void playMoveAction() override { walkAsInfantry(); }
  void dieAndRemoveSelf() override { dieAsInfantry(); }

 protected:
  Engineer();
};
