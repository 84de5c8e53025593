#pragma once
// The engine's share of the battle logic's services: `BattleLogic::update` on
// the director's per-frame scheduler (priority 0, not paused), the scheduler's
// time scale for replay fast forward, and custom events for the screens through
// the director's event dispatcher. The battle scene derives from it and adds the
// services of the other subsystems (sounds, tutorial, robots, unit factory).
#include "battle/logic/BattleLogicServices.h"

class EngineBattleServices : public BattleLogicServices {
 public:
  void scheduleUpdate(BattleLogic& logic) override;
  void unscheduleUpdate(BattleLogic& logic) override;
  void setTimeScale(float scale) override;
  void dispatchEvent(const char* name, void* data) override;
};
