#pragma once
// The supply depot: raises its owner's population limit by its row's
// population once completed, and lowers it again when a completed depot is
// lost (only what the completion gave is taken back).
#include "battle/unit/Building.h"

class SupplyDepot : public Building {
 public:
  static SupplyDepot* create();

  void buildFinish() override;
  void onDie(Unit* killer, BattlePlayer* killerPlayer) override;
  void hashLogicState(StateHasher& hasher) const override;

 protected:
  SupplyDepot();

 private:
  int population() const;

  bool raised_ = false;  // the completion raised the owner's limit
};
