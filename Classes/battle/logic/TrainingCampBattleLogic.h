#pragma once
// The training camp's battle: two armies of one unit type each, set out in
// rings around their first soldiers, fight until one team has soldiers left.
// It begins after a start delay of 4500 ms; its end stands the soldiers and
// opens the result screen only in a replay (no battle report is sent).
#include <cstdint>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "foundation/UnitTypeIds.h"

class TrainingCampBattleLogic : public BattleLogic {
 public:
  static constexpr int32_t kStartDelay = 4500;
  // Ring shapes of `sortSoldierPosition`.
  static constexpr int kRoundShape = 1;
  static constexpr int kSquareShape = 2;

  TrainingCampBattleLogic();

  // The armies' sizes in population units and their unit types, set by
  // `initSoldierPosition` for the training screens.
  virtual int16_t getPlayerUnitSum() const { return playerUnitSum_; }
  virtual void setPlayerUnitSum(int16_t sum) { playerUnitSum_ = sum; }
  virtual int16_t getEnemyUnitSum() const { return enemyUnitSum_; }
  virtual void setEnemyUnitSum(int16_t sum) { enemyUnitSum_ = sum; }
  virtual UnitType getPlayerUnitType() const { return playerUnitType_; }
  virtual void setPlayerUnitType(UnitType type) { playerUnitType_ = type; }
  virtual UnitType getEnemyUnitType() const { return enemyUnitType_; }
  virtual void setEnemyUnitType(UnitType type) { enemyUnitType_ = type; }

  // At the start gate: shows the scene's leave button.
  void onStart() override;
  // The soldiers stand; a replay opens the result screen. No report is sent.
  void onFinish() override;
  // One team with living soldiers left wins; none left is a loss for the
  // judged player's team. Buildings do not count.
  bool isBattlEnd() override;

  // Asks for the armies to be set out at the next think tick, inside the
  // logic frame: called once the start message has created them, by the
  // training scene and the headless drivers alike.
  void requestSoldierPosition() { positionPending_ = true; }
  // Sorts the soldiers into the own army (the judged player's) and the enemy
  // army (any other owner of an id above 0), sums them up and sets each army
  // out around its first soldier.
  void initSoldierPosition();
  // The first unit stays; the others fill rings of `spacing` around the
  // anchor tile's point, round (shape 1) or square (shape 2), in list order.
  void sortSoldierPosition(const engine::Vec2& anchorTile, float spacing, int shape,
                           const std::vector<LogicUnit*>& units);

  void onThinkTick() override;
  void hashKindState(StateHasher& hasher) const override;

 private:
  int16_t playerUnitSum_ = 0;
  int16_t enemyUnitSum_ = 0;
  UnitType playerUnitType_ = 0;
  UnitType enemyUnitType_ = 0;
  bool positionPending_ = false;
};
