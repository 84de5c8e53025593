#pragma once
// The services of a battle run headless at full speed (the replay runner and
// the replay maker): units come from the battle's unit factory, the tables the
// battle reads are loaded from the search paths, and everything that would be
// shown or heard is skipped.
#include "battle/logic/BattleLogicServices.h"

class ReplayBattleServices : public BattleLogicServices {
 public:
  // Loads the tables a battle reads; false when the unit table is missing.
  static bool loadBattleTables();

  LogicUnit* createUnit(int32_t unitType) override;
};
