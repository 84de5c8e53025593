#pragma once
// The robot players' side of a battle, as the logic and its units reach it:
// events the robots may react to, the outcome of what they ordered, their turn
// of every think tick. The robot module implements it; every builder of a
// battle (scene, replay runner, replay maker, hash check, test kits) installs
// one, so a replay thinks for its robots exactly as the live battle did. Each
// engine belongs to one battle: two logics never share robot state.
#include <cstdint>
#include <vector>

#include "engine/base/Vec2.h"

class BattlePlayer;
class LogicUnit;
class StateHasher;

// What a robot player is told about an event it may react to (the trigger
// kinds of the robots: 1 build start, 2 build finish, 3 building hit, 4 train,
// 5 soldier made, 7 attack, 8 move, 9 attack-move, 11 soldier hit). The
// pointers are valid for the call only: the engine keeps unit ids.
struct RobotCommandRecord {
  int32_t trigger = 0;
  BattlePlayer* owner = nullptr;
  const std::vector<LogicUnit*>* units = nullptr;
  LogicUnit* building = nullptr;
  LogicUnit* target = nullptr;
  int32_t unitType = 0;
  engine::Vec2 tile;
};

class RobotEngine {
 public:
  virtual ~RobotEngine() = default;

  // Battle initialisation, once the players and start units exist.
  virtual void init() = 0;
  // The robots' turn of a think tick (after the queued commands and players).
  virtual void run() = 0;
  // Tutorials switch the robots off while they run.
  virtual void stop() = 0;
  virtual void resume() = 0;

  virtual void recordRobotCommand(const RobotCommandRecord& record) = 0;
  // A team signal to gather (trigger 15), carried out at its battle time.
  virtual void recordMusterSignal(BattlePlayer* player, const engine::Vec2& tile) = 0;
  // A build that was dropped (unpaid, requirement missing; null building for
  // a type without a table row), or a building that ended.
  virtual void abortedBuild(BattlePlayer* player, LogicUnit* building) = 0;
  // A started build its harvester gave up.
  virtual void abortBuild(BattlePlayer* player, LogicUnit* building) = 0;
  // A unit order the player's production queue dropped (refused, or its
  // producer lost), and a research order a laboratory refused.
  virtual void abortTrain(BattlePlayer* player, int32_t unitType) = 0;
  virtual void abortTech(BattlePlayer* player, int32_t technologyId) = 0;
  // A robot task of `kind` (1 training, 2 building) for the unit type is done.
  virtual void updateRobotTaskStatus(BattlePlayer* player, int32_t kind, int32_t unitType) = 0;

  // Adds the robots' battle state to the state hash (nothing when the
  // battle has no robot player).
  virtual void hashState(StateHasher& hasher) const = 0;
};
