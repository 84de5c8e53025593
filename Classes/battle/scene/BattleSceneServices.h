#pragma once
// The services of a battle shown by a battle scene: the engine's share (the
// logic on the director's scheduler, the time scale, custom events), units
// from the battle's unit factory, which goes away with the battle, and the
// scene switches of the application controller; the selection of the unit
// manager.
#include "battle/logic/EngineBattleServices.h"

class BattleSceneServices : public EngineBattleServices {
 public:
  LogicUnit* createUnit(int32_t unitType) override;
  void destroyUnitManager() override;
  void switchScene(int scene, int transition) override;
  // While a replay borrows the player id, its end returns to the replay-log viewer.
  int64_t getReplayListPlayerId() const override;
  // A harvester sent to build leaves the local selection.
  void unselectUnit(LogicUnit* unit) override;
  // The tutorials' special novice mode.
  bool isNoviceSpecial() const override;
  // An own order carried out keeps the selection's guide lines up this long.
  void setGuideLineTime(float seconds) override;
};
