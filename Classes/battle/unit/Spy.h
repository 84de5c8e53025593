#pragma once
// The spy infantry: it never flees when hit. The campaign's end test looks
// for spies by their unit type.
#include "battle/unit/Soldier.h"

class Spy : public Soldier {
 public:
  static Spy* create();

  void escape(Unit* attacker) override;
  void playMoveAction() override;
  // Falls facing an even direction, whatever the effects setting.
  void dieAndRemoveSelf() override;

 protected:
  Spy();
};
