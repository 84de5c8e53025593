#pragma once
// What a robot player keeps in its `BattlePlayer`: its level switches, its
// remaining script, the tasks its orders started, its reaction cooldowns and
// its snapshot of the battle (rebuilt every robot second). Units are kept by
// id, never by pointer: a unit may die and be released between two reads.
#include <array>
#include <cstdint>
#include <vector>

#include "battle/logic/FlatMap.h"
#include "battle/logic/FlatSet.h"
#include "foundation/CFGRobotOrder.h"

class StateHasher;

// What an order started and when it may be judged.
// Plain fields without padding: the state hash takes it as one block.
struct _RobotTaskStatus {
  int32_t orderId = 0;
  int32_t actionCode = 0;
  int32_t readyTime = 0;        // battle time before which the task is not judged
  int32_t buildingUnitId = 0;   // build tasks: the ordered building's unit id
  int32_t target = 0;           // unit type, building type or technology id
  int32_t need = 0;
  int32_t done = 0;
  int16_t kind = 0;             // 1 training, 2 building, 3 timed, 4 research
  bool repeat = false;          // the order stays and runs again once judged done
  uint8_t unused = 0;
};

// A reaction cooldown: the robot reacted to an event of `type` in `cell`
// (one hash block).
struct _SuddenEvent {
  int32_t cell = 0;
  int32_t type = 0;
  int32_t time = 0;
  int32_t until = 0;
};

// One refinery of the player, as the snapshot of a robot second saw it (one
// hash block).
struct _MfactoryItem {
  int32_t factoryId = 0;
  int32_t goldHave = 0;
  int32_t goldWant = 0;
  int32_t crystalHave = 0;
  int32_t crystalWant = 0;
  int32_t areaKey = 0;
  float tileX = 0.0f;
  float tileY = 0.0f;
};

// The robot's snapshot and memory (the refreshed members are rebuilt by the
// robot second's `prepare`, the others persist). The keyed collections here
// and in RobotPlayerState are flat (sorted vectors): the state hash walks them
// at every think tick.
struct _CacheRobot {
  int32_t baseX = 0;
  int32_t baseY = 0;
  FlatMap<int32_t, int32_t> unitNum;
  FlatSet<int32_t> researching;
  int32_t armyNum = 0;
  int32_t engagedNum = 0;
  int32_t idleNum = 0;
  int32_t buildingNum = 0;
  int32_t lastCountedType = 0;
  int64_t targetPlayerId = 0;
  float musterX = 0.0f;
  float musterY = 0.0f;
  int32_t combinationId = 0;
  std::vector<_MfactoryItem> factories;
  bool needNewMineral = false;
  std::vector<int32_t> idleHarvesters;  // unit ids
  int32_t gold = 0;
  int32_t crystal = 0;
  int32_t reserveGold = 0;
  int32_t reserveCrystal = 0;
  std::vector<int32_t> techList;
  std::vector<int32_t> toBeBuilt;
  FlatSet<int32_t> exploredCells;
};

struct RobotPlayerState {
  int16_t robotGroup = 0;
  int16_t robotLevel = 0;
  int32_t reactTime = 0;
  int16_t pickMode = 0;
  int16_t allyHelp = 0;
  int16_t counterTrain = 0;
  int16_t muster = 0;
  std::vector<CFGRobotOrder> robotOrders;
  FlatSet<int32_t> finishedOrders;
  FlatMap<int32_t, _RobotTaskStatus> taskStatus;
  FlatMap<int32_t, _SuddenEvent> suddenEvents;
  _CacheRobot robot;
  std::array<int32_t, 4> loopMade{};

  // One entry of the type is on its way no more (none: nothing).
  void dropToBeBuilt(int32_t type);
  // Erases every task status the test holds for.
  template <typename Test>
  void eraseTasksIf(const Test& test) {
    for (auto it = taskStatus.begin(); it != taskStatus.end();) {
      it = test(it->second) ? taskStatus.erase(it) : it + 1;
    }
  }
  // Adds every member to the state hash.
  void hash(StateHasher& hasher) const;
};
