/*
 * Feeds a robot player's whole state to the hasher as one flat sequence of values: the switches,
 * the script orders, the task and cooldown collections, then the robot's snapshot. The hash
 * depends on that sequence, so moving a field or a call changes the result for the same state.
 * Only dropToBeBuilt alters the state here.
 */
#include "battle/logic/RobotPlayerState.h"

#include <algorithm>

#include "battle/logic/StateHasher.h"

namespace {

// Each collection as its size, then its entries in order: a keyed one's key
// before its value, which is one unit or a plain block. The flat collections
// lie in one run each and are handed over whole.
template <typename Value>
void addEntries(StateHasher& hasher, const FlatMap<int32_t, Value>& entries) {
  // The count keeps neighbouring collections apart. In addCache a techList of {5} before an empty
  // toBeBuilt gives 1, 5, 0, and the reverse gives 0, 1, 5; without counts both would be just 5.
  hasher.add(static_cast<int64_t>(entries.size()));
  hasher.addBlocks(entries.data(), entries.size());
}

void addInts(StateHasher& hasher, const FlatSet<int32_t>& values) {
  hasher.add(static_cast<int64_t>(values.size()));
  hasher.addEach(values.data(), values.size());
}

void addInts(StateHasher& hasher, const std::vector<int32_t>& values) {
  hasher.add(static_cast<int64_t>(values.size()));
  hasher.addEach(values.data(), values.size());
}

void addCache(StateHasher& hasher, const _CacheRobot& robot) {
  hasher.add(robot.baseX, robot.baseY, robot.armyNum, robot.engagedNum, robot.idleNum, robot.buildingNum,
             robot.lastCountedType, robot.targetPlayerId, robot.musterX, robot.musterY, robot.combinationId,
             robot.needNewMineral, robot.gold, robot.crystal, robot.reserveGold, robot.reserveCrystal);
  addEntries(hasher, robot.unitNum);
  addInts(hasher, robot.researching);
  hasher.add(static_cast<int64_t>(robot.factories.size()));
  hasher.addBlocks(robot.factories.data(), robot.factories.size());
  addInts(hasher, robot.idleHarvesters);
  addInts(hasher, robot.techList);
  addInts(hasher, robot.toBeBuilt);
  addInts(hasher, robot.exploredCells);
}

}  // namespace

void RobotPlayerState::hash(StateHasher& hasher) const {
  hasher.add(robotGroup, robotLevel, reactTime, pickMode, allyHelp, counterTrain, muster, loopMade[0], loopMade[1],
             loopMade[2], loopMade[3]);
  hasher.add(static_cast<int64_t>(robotOrders.size()));
  for (const CFGRobotOrder& order : robotOrders) {
    hasher.add(order.group, order.orderId, order.preOrder, order.unitCount, order.startSec, order.endSec,
               order.actionCode, order.orderTarget, order.attackMode, order.orderCount, order.param1, order.param2,
               order.param3, order.taskKey, order.priority, order.repeatFlag);
  }
  addInts(hasher, finishedOrders);
  addEntries(hasher, taskStatus);
  addEntries(hasher, suddenEvents);
  addCache(hasher, robot);
}

// Removes the first match only, as a type may be listed once per ordered building: dropping 5 from
// {5, 7, 5} leaves {7, 5}. The end check matters because erasing end() is undefined.
void RobotPlayerState::dropToBeBuilt(int32_t type) {
  std::vector<int32_t>& entries = robot.toBeBuilt;
  const auto found = std::find(entries.begin(), entries.end(), type);
  if (found != entries.end()) entries.erase(found);
}
