#include "battle/logic/RobotPlayerState.h"

#include <algorithm>

#include "battle/logic/StateHasher.h"

namespace {

template <typename Key, typename Value>
void addIntMap(StateHasher& hasher, const std::map<Key, Value>& entries) {
  hasher.add(static_cast<int64_t>(entries.size()));
  for (const auto& entry : entries) hasher.add(entry.first, entry.second);
}

void addInts(StateHasher& hasher, const std::set<int32_t>& values) {
  hasher.add(static_cast<int64_t>(values.size()));
  for (const int32_t value : values) hasher.add(value);
}

void addInts(StateHasher& hasher, const std::vector<int32_t>& values) {
  hasher.add(static_cast<int64_t>(values.size()));
  for (const int32_t value : values) hasher.add(value);
}

void addCache(StateHasher& hasher, const _CacheRobot& robot) {
  hasher.add(robot.baseX, robot.baseY, robot.armyNum, robot.engagedNum, robot.idleNum, robot.buildingNum,
             robot.lastCountedType, robot.targetPlayerId, robot.musterX, robot.musterY, robot.combinationId,
             robot.needNewMineral, robot.gold, robot.crystal, robot.reserveGold, robot.reserveCrystal);
  addIntMap(hasher, robot.unitNum);
  addInts(hasher, robot.researching);
  hasher.add(static_cast<int64_t>(robot.factories.size()));
  for (const _MfactoryItem& factory : robot.factories) hasher.addBlock(factory);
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
  hasher.add(static_cast<int64_t>(taskStatus.size()));
  for (const auto& entry : taskStatus) {
    hasher.add(entry.first);
    hasher.addBlock(entry.second);
  }
  hasher.add(static_cast<int64_t>(suddenEvents.size()));
  for (const auto& entry : suddenEvents) {
    hasher.add(entry.first);
    hasher.addBlock(entry.second);
  }
  addCache(hasher, robot);
}

void RobotPlayerState::dropToBeBuilt(int32_t type) {
  std::vector<int32_t>& entries = robot.toBeBuilt;
  const auto found = std::find(entries.begin(), entries.end(), type);
  if (found != entries.end()) entries.erase(found);
}
