#pragma once
// One battle command as the logic carries it out: echoed by the battle server
// with a frame number and battle time, or queued locally by a robot player.
#include <cstdint>
#include <vector>

#include "engine/base/Vec2.h"

// Command kinds (`BattleMessage::action`).
enum BattleAction : int32_t {
  kActionFrameEnd = 0,
  kActionPause = 1,
  kActionBuild = 2,
  kActionBuildCancel = 3,
  kActionTrain = 4,
  kActionTrainCancel = 5,
  kActionMove = 6,
  kActionAttack = 7,
  kActionHold = 8,
  kActionMoveWithAttack = 9,
  kActionTechUpgrade = 11,
  kActionTechUpgradeCancel = 12,
  kActionBuildingSell = 13,
  kActionUnitTransform = 14,
  kActionRallyPoint = 15,
  kActionLoad = 17,
  kActionUnload = 18,
  kActionMissileAttack = 19,
  kActionNormal = 20,
  kActionSetBuildingMain = 21,
  kActionMissonAddSoldier = 22,
  kActionRadar = 23,
  // A team signal to gather, carried out at the echo's battle time.
  kActionMusterSignal = 24,
};

struct BattleMessage {
  int32_t action = 0;
  int32_t fpsId = 0;
  int32_t battleTime = 0;
  int64_t playerId = 0;
  int32_t unitId = 0;
  int32_t unitType = 0;
  engine::Vec2 point;
  int32_t technologyId = 0;
  int32_t targetId = 0;
  bool formation = false;
  std::vector<int32_t> unitIds;
  std::vector<engine::Vec2> points;
  std::vector<int32_t> unitTypes;
};
