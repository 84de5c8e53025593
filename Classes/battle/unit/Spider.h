#pragma once
// The leaping spider.
#include "battle/unit/Soldier.h"

class Spider : public Soldier {
 public:
  static Spider* create();

  // Set when the spider leaps at its target with its bullet; the crowd then
  // ignores it, so the flag is battle state.
  bool isLeaping() const { return leaping_; }
  void setLeaping(bool leaping) { leaping_ = leaping; }
  void hashLogicState(StateHasher& hasher) const override;
  // Body and colour at 0.08 s a frame: the walk loops, the attack plays once.
  void playMoveAction() override;
  void playAttackAction() override;
  // The vehicles' wreck; its effect layer stays as it is.
  void dieAndRemoveSelf() override;

 protected:
  Spider();

 private:
  bool leaping_ = false;
};
