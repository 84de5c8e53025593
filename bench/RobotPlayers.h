#pragma once
// Robot players for the frame benchmarks: the battle's first players become
// robots (more are added when asked for) with a plan of orders that walk the
// unit list as a robot second does (training, the main building, harvester
// balance, the standing buildings, the population check), and the logic gets
// a robot engine; `timed` gives one that measures its robot seconds.
#include <chrono>
#include <cstdint>
#include <memory>

#include "battle/logic/BattleLogic.h"
#include "battle/robot/BattleRobot.h"
#include "foundation/CFGRobotOrder.h"

namespace benchbattle {

class TimedRobot final : public BattleRobot {
 public:
  explicit TimedRobot(BattleLogic& logic) : BattleRobot(logic), logic_(logic) {}
  void run() override {
    if (logic_.getBattleTime() % 1000 != 0) {
      BattleRobot::run();
      return;
    }
    const auto before = std::chrono::steady_clock::now();
    BattleRobot::run();
    spent += std::chrono::steady_clock::now() - before;
    ++seconds;
  }
  std::chrono::steady_clock::duration spent{};
  int64_t seconds = 0;

 private:
  BattleLogic& logic_;
};

inline void addRobotPlan(int group) {
  CFGRobotOrder::array.clear();
  CFGRobotOrder::loaded = true;
  const int actions[][3] = {{2401, 21001, 5}, {2204, 11003, 0}, {3602, 0, 0}, {3701, 0, 0}, {3101, 12006, 0},
                            {2603, 0, 2},     {3702, 0, 0}};
  int id = 1;
  for (const auto& action : actions) {
    CFGRobotOrder row;
    row.group = group;
    row.orderId = id;
    row.taskKey = id;
    row.priority = id;
    row.actionCode = action[0];
    row.orderTarget = action[1];
    row.orderCount = action[2];
    row.repeatFlag = 1;
    CFGRobotOrder::array.push_back(row);
    ++id;
  }
}

// Makes `robots` players robots (adding players beyond the battle's own) and
// installs the engine; call once the units exist.
inline TimedRobot* makeRobots(BattleLogic& logic, int robots) {
  constexpr int kGroup = 1;
  addRobotPlan(kGroup);
  while (static_cast<int>(logic.getPlayers().size()) < robots) {
    BattlePlayer extra;
    extra.setPlayerId(static_cast<int64_t>(logic.getPlayers().size()) + 1);
    extra.setTeam(static_cast<int16_t>(logic.getPlayers().size() % 2 + 1));
    logic.addPlayer(extra);
  }
  int made = 0;
  for (BattlePlayer& player : logic.getPlayers()) {
    if (made == robots) break;
    player.setRobotFlag(1);
    player.robotState().robotGroup = kGroup;
    player.robotState().pickMode = 4;
    player.addGold(5000, false);
    ++made;
  }
  auto engine = std::make_unique<TimedRobot>(logic);
  TimedRobot* timed = engine.get();
  logic.setRobotEngine(std::move(engine));
  logic.robots().init();
  return timed;
}

}  // namespace benchbattle
