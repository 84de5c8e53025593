// The robot players' script engine and economy actions on small battles.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/logic/BattleMessage.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/map/MapManager.h"
#include "battle/robot/BattleRobot.h"
#include "battle/unit/Barrack.h"
#include "battle/unit/Harvester.h"
#include "battle/unit/Unit.h"
#include "battle/unit/TechnologyResearch.h"
#include "battle/unit/TransportPlane.h"
#include "battle/unit/CombatTestKit.h"
#include "foundation/CFGBattleOther.h"
#include "foundation/CFGRobotCombination.h"
#include "foundation/CFGRobotMap.h"
#include "foundation/CFGRobotOrder.h"
#include "foundation/CFGTechnology.h"
#include "foundation/CFGUnitRel.h"
#include "foundation/TimeLog.h"
#include "foundation/UnitTypeIds.h"
#include "support/ScenarioTables.h"

namespace {

using combattest::CombatFixture;
using engine::Vec2;

// Player ids used by the whole suite. Commands sent on the robot's behalf are checked for playerId
// 101, while the air drop's load and unload commands are expected to carry 0 instead.
constexpr int64_t kRobotId = 101;
constexpr int64_t kEnemyId = 102;
constexpr UnitType kRifleman = combattest::kRifleman;

// A robot engine whose reaction counts the events that pass its filters and
// starts their cooldown, as every reaction does.
class CountingRobot final : public BattleRobot {
 public:
  explicit CountingRobot(BattleLogic& logic) : BattleRobot(logic) {}
  int reactions = 0;

 protected:
  // Without the addSuddenEvent call, an event one tick later in the same 50-tile cell would count
  // again, and the cooldown test would see two reactions where it expects one.
  void react(BattlePlayer* player, const _TriggerPoint& event) override {
    ++reactions;
    addSuddenEvent(player, &event);
  }
};

// A robot engine whose building sites can be laid out by the test.
class SiteRobot final : public BattleRobot {
 public:
  explicit SiteRobot(BattleLogic& logic) : BattleRobot(logic) {}
  // Adds a square site to the engine's own pending list, as if a building had been ordered there.
  // Sites pile up for as long as the engine lives, so a test that needs a different layout per
  // case installs a new SiteRobot.
  void reserveSite(int32_t x, int32_t y, int32_t size) { pendingSites_.push_back(RobotBuild{x, y, size, size}); }
};

class RobotEngine : public CombatFixture {
 protected:
  // Leaves the three script tables empty but marked as loaded, so a test sees only the rows it
  // adds itself; RobotAirDrop puts the flag back to false before it loads real map rows. The robot
  // starts with 10000 of both resources and a population maximum of 100, figures that many tests
  // below calculate from.
  RobotEngine() {
    CFGRobotOrder::array.clear();
    CFGRobotOrder::loaded = true;
    CFGRobotMap::array.clear();
    CFGRobotMap::loaded = true;
    CFGRobotCombination::array.clear();
    CFGRobotCombination::loaded = true;
    savedOther_ = CFGBattleOther::single;
    savedOtherLoaded_ = CFGBattleOther::loaded;
    CFGBattleOther::single.populationLimit = 200;
    CFGBattleOther::loaded = true;
    BattleRobot::install(*logic);
    // Points into the engine that the battle holds. It has to be fetched after install(), and a
    // test that puts in another engine with setRobotEngine() works through that engine's own
    // pointer from then on.
    robots = dynamic_cast<BattleRobot*>(&logic->robots());
    robot = addPlayer(kRobotId, 1);
    robot->setRobotFlag(1);
    // Must equal the group that order() writes into its rows, since that is how the script rows
    // and this robot belong together. Pick mode 4 accepts hits wherever they happen; mode 1, which
    // looks at cells, is switched on by the one test that needs it.
    robot->robotState().robotGroup = 7;
    robot->robotState().pickMode = 4;
    enemy = addPlayer(kEnemyId, 2);
    robot->addGold(10000, false);
    robot->addCrystal(10000, false);
    robot->addPopulationMax(100);
    // A rifleman costs 100 gold and takes one place of population. The training tests rely on
    // both: three of them take 300 gold, and room for 6 lets exactly six be trained.
    testsupport::trainedAt(soldierRow(kRifleman), unittype::kBarrack, 1000, 100, 0, 1);
    buildingRow(unittype::kBarrack, 500);
    harvesterRow(0);
  }

  // CFGBattleOther is a single row, not an array table, so `held` doesn't cover it and it is put
  // back by hand. Otherwise the population limit of 200 would carry over into later tests of the
  // same process.
  ~RobotEngine() override {
    CFGBattleOther::single = savedOther_;
    CFGBattleOther::loaded = savedOtherLoaded_;
  }

  // Adds a script row of group 7, with the order id doubling as the task key, so taskStatus and
  // finishedOrders can both be looked up by the same number. The returned reference points into
  // the table's vector: set further fields on it at once, because the next order() call may
  // reallocate the vector and leave it dangling. Rows meant for the script must be complete before
  // init() is called.
  CFGRobotOrder& order(int32_t id, int32_t action, int32_t target = 0, int32_t count = 0, int32_t priority = 0) {
    CFGRobotOrder row;
    row.group = 7;
    row.orderId = id;
    row.actionCode = action;
    row.orderTarget = target;
    row.orderCount = count;
    row.taskKey = id;
    row.priority = priority;
    CFGRobotOrder::array.push_back(row);
    return CFGRobotOrder::array.back();
  }
  // A robot map point of `kind` on map `mapId`.
  static CFGRobotMap mapPoint(int32_t mapId, int32_t kind, int32_t x, int32_t y) {
    CFGRobotMap point;
    point.mapId = mapId;
    point.kind = kind;
    point.x = x;
    point.y = y;
    return point;
  }
  // The robot's local commands of an action, in queue order.
  std::vector<BattleMessage> sent(int32_t action) const {
    // Returns copies, so a result stays usable after further ticks. Commands sent with no tick in
    // between add up, as in the counter-unit test, where the count goes from 2 to 6; those from
    // before the latest ticks are no longer in the list.
    std::vector<BattleMessage> found;
    for (const BattleMessage& message : logic->getLocalCommands()) {
      if (message.action == action) found.push_back(message);
    }
    return found;
  }
  // Runs think ticks up to the next whole battle second (a robot second). A
  // battle that ended (a side without a standing building) no longer moves its
  // clock: that fails the test instead of looping.
  void runToNextSecond() {
    // Ticks are 100 ms long. The loop runs at least one before it looks at the clock, so starting
    // on a whole second moves on to the next: from 3000 it stops at 4000, and from 3100 also at
    // 4000. A clock that passes start + 1000 without meeting a whole second counts as a failure.
    const int32_t start = logic->getBattleTime();
    do {
      runTicks(1);
      if (logic->isEnded() || logic->getBattleTime() > start + 1000) {
        ADD_FAILURE() << "the battle ended or stopped at " << logic->getBattleTime() << " ms";
        return;
      }
    } while (logic->getBattleTime() % 1000 != 0);
  }
  // The robot's answer, this second, to `attacker` hitting its unit `hit`.
  void answerAttack(const LogicUnit* attacker, const LogicUnit* hit) {
    // prepare() comes first because the answer works from the robot's picture of the battle, which
    // has to include the units just born. The event names units by id, and selfUnderAttack is
    // called directly without a tick, so the commands can be read with sent() straight afterwards.
    robots->prepare();
    _TriggerPoint event;
    event.type = 3;
    event.attackerId = attacker->getUnitId();
    event.eventUnitIds = {hit->getUnitId()};
    robots->selfUnderAttack(robot, event);
  }
  // The packaged 20-tile test ground, with the robot's base at (10, 10): the
  // robots build only where the map has free tiles, around their base.
  void groundWithBase() {
    loadTestGround();
    robot->robotState().robot.baseX = 10;
    robot->robotState().robot.baseY = 10;
  }

  // As a member it is built before the constructor's body clears the tables and destroyed after
  // the destructor's body has run, so it meets them in the state they had before this test.
  testsupport::HeldTables<CFGRobotOrder, CFGRobotMap, CFGRobotCombination> held;
  BattleRobot* robots = nullptr;
  BattlePlayer* robot = nullptr;
  BattlePlayer* enemy = nullptr;

 private:
  CFGBattleOther savedOther_;
  bool savedOtherLoaded_ = false;
};

// The rows go in as 9, 3, 1, 4 with priorities 5, 5, 1, 6. Sorting by priority gives 1 first and 4
// last, and the tie at 5 is settled by id, so 3 comes before 9. The enemy barrack is there to keep
// the battle going, since a side without a standing building ends it.
TEST_F(RobotEngine, OrdersSortByPriorityThenIdAndOneSucceedsPerSecond) {
  Unit* barrack = born(unittype::kBarrack, robot, Vec2(10, 10));
  born(unittype::kHarvester, robot, Vec2(5, 5));
  born(unittype::kBarrack, enemy, Vec2(30, 30));
  order(9, 2204, unittype::kBarrack, 0, 5);
  order(3, 2204, unittype::kBarrack, 0, 5);
  order(1, 3702, 0, 0, 1);          // always 0: the next order is tried
  order(4, 2204, unittype::kBarrack, 0, 6).endSec = 1;  // past its end: dropped unrun
  logic->robots().init();
  // A reference to the live list, not a copy: the loop at the end of the test must see which
  // orders have been removed by then.
  const std::vector<CFGRobotOrder>& orders = robot->robotState().robotOrders;
  ASSERT_EQ(orders.size(), 4u);
  EXPECT_EQ(orders[0].orderId, 1);
  EXPECT_EQ(orders[1].orderId, 3);
  EXPECT_EQ(orders[2].orderId, 9);
  EXPECT_EQ(orders[3].orderId, 4);

  // Order 1 returns 0 and is passed over, then order 3 succeeds and ends the search for this
  // second. Order 9 has the same action and could succeed too, so a single command proves that one
  // success is the limit.
  runToNextSecond();
  std::vector<BattleMessage> mains = sent(kActionSetBuildingMain);
  ASSERT_EQ(mains.size(), 1u);
  EXPECT_EQ(mains[0].unitId, barrack->getUnitId());
  // Script commands are stamped ahead of the clock by the robot's reaction time and carried out
  // when the battle reaches that moment, not in the tick that sends them.
  EXPECT_EQ(mains[0].battleTime, logic->getBattleTime() + robot->robotState().reactTime);
  ASSERT_EQ(robot->robotState().taskStatus.count(3), 1u);
  runToNextSecond();  // order 3's timed task is done: it goes, ending this second
  EXPECT_EQ(robot->robotState().finishedOrders.count(3), 1u);
  EXPECT_EQ(robot->robotState().taskStatus.count(3), 0u);
  runToNextSecond();  // order 9 runs
  EXPECT_EQ(robot->robotState().taskStatus.count(9), 1u);
  runToNextSecond();
  runToNextSecond();  // order 4 is reached after its end second: removed, never run
  for (const CFGRobotOrder& left : orders) EXPECT_NE(left.orderId, 4);
  EXPECT_EQ(robot->robotState().taskStatus.count(4), 0u);
}

// Ten riflemen are ordered with a maximum of 100 − 94 = 6. Six train commands go out, the robot's
// row drops from 10 to 4, and the task status waits for 6 completions with `repeat` set, which
// keeps the order in the list for the remainder.
TEST_F(RobotEngine, TrainingFillsWhatFitsAndRunsAgainForTheRest) {
  born(unittype::kHarvester, robot, Vec2(5, 5));
  born(unittype::kBarrack, enemy, Vec2(30, 30));
  born(unittype::kBarrack, robot, Vec2(10, 10));
  robot->addPopulationMax(-94);  // room for 6
  CFGRobotOrder& train = order(1, 2401, kRifleman, 10);
  (void)train;
  logic->robots().init();
  runToNextSecond();
  EXPECT_EQ(sent(kActionTrain).size(), 6u);
  const RobotPlayerState& state = robot->robotState();
  ASSERT_EQ(state.robotOrders.size(), 1u);
  EXPECT_EQ(state.robotOrders[0].orderCount, 4);
  ASSERT_EQ(state.taskStatus.count(1), 1u);
  const _RobotTaskStatus& status = state.taskStatus.at(1);
  EXPECT_EQ(status.need, 6);
  EXPECT_TRUE(status.repeat);
  EXPECT_EQ(status.kind, 1);
  // The six complete; with room again the order runs for the four left.
  for (int second = 0; second < 12 && state.taskStatus.count(1) != 0; ++second) runToNextSecond();
  EXPECT_EQ(state.taskStatus.count(1), 0u);
  EXPECT_TRUE(sent(kActionTrain).empty()) << "no room: nothing more is sent";
  // The maximum rises from 6 to 10 with six places taken, which is just enough for the four left.
  // This run brings the row's count to 0, so its status has `repeat` false; the row itself stays
  // listed while those four are still in training.
  robot->addPopulationMax(4);
  runToNextSecond();
  EXPECT_EQ(sent(kActionTrain).size(), 4u);
  ASSERT_EQ(state.robotOrders.size(), 1u);
  EXPECT_EQ(state.robotOrders[0].orderCount, 0);
  ASSERT_EQ(state.taskStatus.count(1), 1u);
  EXPECT_EQ(state.taskStatus.at(1).need, 4);
  EXPECT_FALSE(state.taskStatus.at(1).repeat);
}

// The producer with the fewest units in hand gets the next one, and a tie goes to the earlier
// barrack. Both start empty, so the first is chosen; it then has one against none, so the second
// is chosen; at one each, the first is chosen again.
TEST_F(RobotEngine, MakeSoldierSpreadsOverTheEmptiestProducers) {
  Unit* first = born(unittype::kBarrack, robot, Vec2(10, 10));
  Unit* second = born(unittype::kBarrack, robot, Vec2(14, 10));
  robots->prepare();
  EXPECT_EQ(robots->makeSoldier(robot, kRifleman, 3), 3);
  const std::vector<BattleMessage> trains = sent(kActionTrain);
  ASSERT_EQ(trains.size(), 3u);
  EXPECT_EQ(trains[0].unitId, first->getUnitId());
  EXPECT_EQ(trains[1].unitId, second->getUnitId());
  EXPECT_EQ(trains[2].unitId, first->getUnitId());
  // makeSoldier takes the price from the robot's prepared picture at once, without waiting for the
  // commands to be carried out: 10000 − 3 × 100 = 9700. The three entries in toBeBuilt stay until
  // completions take them off.
  EXPECT_EQ(robot->robotState().robot.gold, 10000 - 300);
  EXPECT_EQ(robot->robotState().robot.toBeBuilt.size(), 3u);
}

// The building status under key 1 doesn't match the rifleman and is passed over; the training
// status under key 2 is credited, going from 0 to 1 of 2. The list of units on order shrinks from
// three to two, and then to one even with no status left to credit, so the two kinds of
// bookkeeping don't depend on each other.
TEST_F(RobotEngine, ACompletionTakesExactlyOneEntryOffToBeBuilt) {
  RobotPlayerState& state = robot->robotState();
  state.robot.toBeBuilt = {kRifleman, kRifleman, kRifleman};
  _RobotTaskStatus other;
  other.kind = 2;
  other.target = unittype::kBarrack;
  state.taskStatus[1] = other;
  _RobotTaskStatus training;
  training.kind = 1;
  training.target = kRifleman;
  training.need = 2;
  state.taskStatus[2] = training;
  robot->updateRobotTaskStatus(1, kRifleman);
  EXPECT_EQ(state.taskStatus.at(2).done, 1);
  EXPECT_EQ(state.robot.toBeBuilt.size(), 2u);
  state.taskStatus.clear();
  robot->updateRobotTaskStatus(1, kRifleman);  // none pending: still one entry
  EXPECT_EQ(state.robot.toBeBuilt.size(), 1u);
}

// A completed unit is the robot's last counted type once the walk over the
// task statuses (in key order, to the one credited) meets a training status.
TEST_F(RobotEngine, TheLastCountedTypeIsSetByEveryTrainingStatusTheCompletionWalks) {
  struct Status {
    int32_t kind;
    int32_t target;
  };
  struct Case {
    const char* name;
    std::vector<Status> statuses;  // keys 1, 2, ...
    int32_t lastCounted;
  };
  constexpr int32_t kTank = unittype::kGrizzlyTank;
  // Every case completes a rifleman. In the second one, key 1 trains a tank: it isn't credited,
  // but as a training status it sets the last counted type to the rifleman, and the walk goes on
  // to key 2. In the fourth, the building status at key 1 matches by target and takes the credit,
  // so the walk stops before the training status at key 2 and the type stays 0.
  const Case cases[] = {
      {"the credited training status", {{2, unittype::kBarrack}, {1, kRifleman}}, kRifleman},
      {"a training status of another unit before a credited building", {{1, kTank}, {2, kRifleman}}, kRifleman},
      {"a training status of another unit, none credited", {{1, kTank}}, kRifleman},
      {"a credited building before any training status", {{2, kRifleman}, {1, kTank}}, 0},
      {"research and timed statuses are passed over", {{4, kRifleman}, {3, kRifleman}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RobotPlayerState& state = robot->robotState();
    // All cases share one robot, so statuses and the last counted type are reset each time; a
    // rifleman left over from an earlier case would hide a missing assignment or spoil the cases
    // that expect 0.
    state.taskStatus.clear();
    state.robot.lastCountedType = 0;
    int32_t key = 1;
    for (const Status& each : c.statuses) {
      _RobotTaskStatus status;
      status.kind = each.kind;
      status.target = each.target;
      status.need = 2;
      state.taskStatus[key++] = status;
    }
    robot->updateRobotTaskStatus(1, kRifleman);
    EXPECT_EQ(state.robot.lastCountedType, c.lastCounted);
  }
}

// The key packs the event type and the cell into one number. Tile (60, 120) lies in cell (1, 2) by
// integer division by 50, which gives 3 + 2 × 100 + 1 × 1000000 = 1000203. Another type or another
// cell gets a different key and so a cooldown of its own.
TEST_F(RobotEngine, ReactionCooldownHoldsTwoSecondsPerKindAndCell) {
  _TriggerPoint event;
  event.type = 3;
  event.tileX = 60;
  event.tileY = 120;
  const int32_t key = 3 + 100 * BattleRobot::cellOf(60, 120);
  EXPECT_EQ(key, 3 + (120 / 50) * 100 + (60 / 50) * 1000000);
  EXPECT_FALSE(robots->inSuddenEventCD(robot, key));
  robots->addSuddenEvent(robot, &event);
  EXPECT_TRUE(robots->inSuddenEventCD(robot, key));
  // Nineteen ticks are 1900 ms, still inside the two seconds; the twentieth makes 2000 ms, where
  // the cooldown is already over. The expired key is also erased, so the map doesn't keep old
  // cells.
  runTicks(19);
  EXPECT_TRUE(robots->inSuddenEventCD(robot, key));
  runTicks(1);
  EXPECT_FALSE(robots->inSuddenEventCD(robot, key));
  EXPECT_EQ(robot->robotState().suddenEvents.count(key), 0u);
}

// The robot's only unit stands in cell (0, 0), while (80, 80) falls in cell (1, 1). Mode 1
// therefore takes the first event and refuses the second; mode 4 then accepts the very event that
// mode 1 refused, which shows that the mode decides and not the unit.
TEST_F(RobotEngine, PickModeOneIgnoresHitsInCellsItNeverStoodIn) {
  Unit* own = born(unittype::kBarrack, robot, Vec2(10, 10));
  Unit* far = born(unittype::kBarrack, enemy, Vec2(80, 80));
  robot->robotState().pickMode = 1;
  robots->prepare();
  _TriggerPoint near;
  near.eventUnitIds = {own->getUnitId()};
  _TriggerPoint away;
  away.eventUnitIds = {far->getUnitId()};
  EXPECT_TRUE(robots->triggerPick(robot, near));
  EXPECT_FALSE(robots->triggerPick(robot, away));
  robot->robotState().pickMode = 4;
  EXPECT_TRUE(robots->triggerPick(robot, away));
}

// While stopped, the engine neither keeps the recorded event nor runs the script, even when a
// whole second passes. resume() needs no new init(): the order loaded before the stop is still
// waiting and runs in the next second.
TEST_F(RobotEngine, StopDropsEventsAndResumeGoesOnWithTheScript) {
  born(unittype::kBarrack, robot, Vec2(10, 10));
  born(unittype::kBarrack, enemy, Vec2(30, 30));
  order(1, 2204, unittype::kBarrack);
  logic->robots().init();
  logic->robots().stop();
  robots->record(8, enemy, Vec2(3, 3));
  runToNextSecond();
  EXPECT_TRUE(robots->getTriggers().empty());
  EXPECT_TRUE(sent(kActionSetBuildingMain).empty());
  logic->robots().resume();
  runToNextSecond();
  EXPECT_EQ(sent(kActionSetBuildingMain).size(), 1u);
}

TEST_F(RobotEngine, ARecordedBuildingKilledInTheSameTickIsGoneByIdOnly) {
  Unit* target = born(unittype::kBarrack, enemy, Vec2(30, 30));
  born(unittype::kBarrack, enemy, Vec2(40, 40));  // the enemy still stands: no end
  born(unittype::kBarrack, robot, Vec2(10, 10));
  logic->robots().init();
  // Recorded while the building is alive and read after it is gone. The event has to survive on
  // the id alone, because by the time the robots handle it getUnitById() returns null.
  robots->record(3, enemy, target, nullptr, 0);
  const int32_t id = target->getUnitId();
  target->setHp(0);
  target->onDie(nullptr, robot);
  runTicks(1);  // removal of the dead releases it; the robots read the id
  // Draining the pool by hand releases the dead unit here and now, so that a pointer kept in the
  // event couldn't go on working by luck.
  engine::AutoreleasePool::getInstance().drain();
  EXPECT_EQ(logic->getUnitById(id), nullptr);
  runTicks(2);
  EXPECT_TRUE(robots->getTriggers().empty());
}

// 3602 with gold harvesters at a refinery: one more goes to crystal while the
// robot has column 10's harvesters and crystal ÷ gold × 100 is at most column
// 11; the second counts only when a harvester really got the crystal field.
TEST_F(RobotEngine, HarvesterBalanceSendsOneToCrystalByTheRatioAndCountsOnlyARealMove) {
  buildingRow(unittype::kMineralFactory, 500);
  tables.addUnit(combattest::kGold, 500);
  tables.addUnit(unittype::kCrystalFirst, 500);
  born(unittype::kMineralFactory, robot, Vec2(10, 10));
  born(combattest::kGold, nullptr, Vec2(14, 10));
  Unit* crystal = born(unittype::kCrystalFirst, nullptr, Vec2(10, 14));
  std::vector<Harvester*> harvesters;
  for (int i = 0; i < 3; ++i) {
    harvesters.push_back(dynamic_cast<Harvester*>(born(unittype::kHarvester, robot, Vec2(6.0f + i, 6))));
    ASSERT_NE(harvesters.back(), nullptr);
  }
  struct Case {
    const char* name;
    float harvestersNeeded;  // column 10
    float ratioLimit;        // column 11
    int32_t goldHave;
    int32_t crystalHave;
    bool allOnCrystal;  // every harvester already works the crystal field
    int32_t result;
    int onCrystal;
  };
  // There are three harvesters in each case. The quotients are 1 / 2 × 100 = 50, 2 / 1 × 100 = 200
  // and 3 / 1 × 100 = 300 against a limit of 200, so equality still passes. The last case meets
  // both conditions, but with no harvester left to move it must return 0, not 1.
  const Case cases[] = {
      {"1 crystal to 2 gold is 50: one goes", 3, 200, 2, 1, false, 1, 1},
      {"a quotient of exactly column 11: one goes", 3, 200, 1, 2, false, 1, 1},
      {"a quotient above column 11: none", 3, 200, 1, 3, false, 0, 0},
      {"fewer harvesters than column 10: none", 4, 200, 2, 1, false, 0, 0},
      {"every harvester already on the crystal: nothing moved, nothing counted", 3, 200, 2, 1, true, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (Harvester* harvester : harvesters) {
      // The harvesters are shared by all cases, and one that went to crystal earlier would change
      // the count. Status, target and mineral are set together so that each harvester is either
      // plainly idle or plainly at work on the crystal.
      harvester->setFightStatus(c.allOnCrystal ? kFightAttack : kFightNormal);
      harvester->setTarget(c.allOnCrystal ? crystal : nullptr, 0);
      harvester->setMineral(c.allOnCrystal ? crystal : nullptr);
    }
    CFGRobotOrder row;
    row.actionCode = 3602;
    row.param1 = c.harvestersNeeded;
    row.param2 = c.ratioLimit;
    // prepare() builds the refinery's entry, and the test then overwrites its two amounts. Calling
    // it again before execAction would replace them, and it could leave `item` referring to an
    // entry that no longer exists. No tick runs in the loop, so the clock stays at 0 for all
    // cases.
    robots->prepare();  // battle time 0: a ten-second tick
    ASSERT_EQ(robot->robotState().robot.factories.size(), 1u);
    _MfactoryItem& item = robot->robotState().robot.factories[0];
    item.goldHave = c.goldHave;
    item.crystalHave = c.crystalHave;
    EXPECT_EQ(robots->execAction(robot, &row), c.result);
    int onCrystal = 0;
    // The move changes the harvester's target directly instead of going through a command, so it
    // can be counted without running a tick.
    for (const Harvester* harvester : harvesters) onCrystal += harvester->getTarget(0) == crystal ? 1 : 0;
    EXPECT_EQ(onCrystal, c.onCrystal);
  }
}

// An attack on the robot's base with no soldier to answer it: five or more
// free harvesters go for a flier; one on its way to build is not free.
TEST_F(RobotEngine, HarvestersSentAgainstAFlierLeaveOutTheOneOnItsWayToBuild) {
  // Six harvesters with one taken away for building leave five, exactly the smallest group that
  // goes. The robot has no soldiers, so the answer has to come from them, and they need an air
  // weapon because the attacker's moveType of 2 makes it a flier.
  groundWithBase();
  CFGUnit& flier = soldierRow(unittype::kAirShip);
  flier.moveType = 2;
  for (CFGUnit& row : CFGUnit::array) {
    if (row.id == unittype::kHarvester) row.airBulletId = combattest::kGun;  // they can shoot up
  }
  gunRow();
  buildingRow(unittype::kMineralFactory, 500);
  Unit* refinery = born(unittype::kMineralFactory, robot, Vec2(10, 10));
  Unit* site = born(unittype::kBarrack, robot, Vec2(6, 14));
  born(unittype::kBarrack, enemy, Vec2(16, 16));
  std::vector<Unit*> harvesters;
  for (int i = 0; i < 6; ++i) harvesters.push_back(born(unittype::kHarvester, robot, Vec2(11.0f + i * 0.5f, 12)));
  harvesters[2]->asHarvester()->setBuildingMaking(site);
  LogicUnit* attacker = born(unittype::kAirShip, enemy, Vec2(12, 12));
  answerAttack(attacker, refinery);
  const std::vector<BattleMessage> attacks = sent(kActionAttack);
  ASSERT_EQ(attacks.size(), 1u);
  // The ids are gathered in order of birth, and the command is compared as a whole list, so the
  // builder must be missing and the order of the others kept.
  std::vector<int32_t> free;
  for (const Unit* harvester : harvesters) {
    if (harvester != harvesters[2]) free.push_back(harvester->getUnitId());
  }
  EXPECT_EQ(attacks[0].unitIds, free);
  EXPECT_EQ(attacks[0].playerId, kRobotId);
}

// After the answer to an attack on the base (a tower built, or none), a robot
// left with 400 gold or less cancels the rebuild in progress that its first
// standard-building task names.
TEST_F(RobotEngine, LowMoneyAfterTheAnswerToAnAttackCancelsTheRebuildInProgress) {
  struct Case {
    const char* name;
    bool towerRow;  // the tower can be built
  };
  // The tower's row, once added, stays for the later cases.
  const Case cases[] = {{"when no tower could be built", false}, {"after a tower is built", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the battle, so `robots`, `robot` and `enemy` from the constructor or the previous
    // case no longer belong to it and are all fetched again. The 10000 gold given in the
    // constructor is gone as well: the robot has only the 300 added below.
    freshBattle();
    BattleRobot::install(*logic);
    robots = dynamic_cast<BattleRobot*>(&logic->robots());
    robot = addPlayer(kRobotId, 1);
    robot->setRobotFlag(1);
    enemy = addPlayer(kEnemyId, 2);
    groundWithBase();
    // With the tower, 300 − 200 leaves 100 gold; without it, the full 300 remains. Both are at or
    // below 400, so the cancel is expected whether or not anything was built.
    if (c.towerRow) buildingRow(unittype::kPrismTower, 500).gold = 200;
    buildingRow(unittype::kMineralFactory, 500);
    robot->addGold(300, false);
    robot->addCrystal(10000, false);
    Unit* refinery = born(unittype::kMineralFactory, robot, Vec2(10, 10));
    born(unittype::kHarvester, robot, Vec2(4, 4));
    Unit* rebuild = born(unittype::kBarrack, robot, Vec2(6, 14));
    rebuild->asBuilding()->setUnderConstruction(true);
    born(unittype::kBarrack, enemy, Vec2(16, 16));
    LogicUnit* attacker = born(kRifleman, enemy, Vec2(12, 12));
    // This status is what links the unfinished barrack to the standard-building action: its target
    // names the building type whose construction is to be cancelled. The key 5 only has to be a
    // free place in the map.
    _RobotTaskStatus standard;
    standard.actionCode = 3701;
    standard.kind = 2;
    standard.target = unittype::kBarrack;
    robot->robotState().taskStatus[5] = standard;
    answerAttack(attacker, refinery);
    EXPECT_EQ(sent(kActionBuild).size(), c.towerRow ? 1u : 0u);
    const std::vector<BattleMessage> cancels = sent(kActionBuildCancel);
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].unitId, rebuild->getUnitId());
  }
}

TEST_F(RobotEngine, DepotCheckWithNoPopulationMaximumDecidesByItsOtherTests) {
  robot->addPopulationMax(-100);  // a maximum of 0: no division
  born(unittype::kHarvester, robot, Vec2(5, 5));
  CFGRobotOrder row;
  row.actionCode = 3101;
  row.param1 = 80.0f;
  // The check waits for a ten-second tick. Time 0 would count as one too, so this first step
  // leaves it before the loop runs on to 10000 ms.
  runToNextSecond();
  while (logic->getBattleTime() % 10000 != 0) runToNextSecond();
  robots->prepare();
  // No depot row: the depot is not affordable, so nothing is built; but it got past the ratio.
  EXPECT_EQ(robots->execAction(robot, &row), 0);
  EXPECT_TRUE(sent(kActionBuild).empty());
}

// Stopping the first battle's robots must not touch the second's, so the running state has to
// belong to the engine object and not to the class. Player 3 exists only in the second battle.
TEST_F(RobotEngine, EveryBattleHasItsOwnRobots) {
  logic->robots().stop();
  auto second = std::make_unique<BattleLogic>();
  BattleRobot::install(*second);
  BattlePlayer player;
  player.setPlayerId(3);
  player.setRobotFlag(1);
  second->addPlayer(player);
  second->robots().init();
  EXPECT_TRUE(dynamic_cast<BattleRobot&>(second->robots()).isRunning());
  EXPECT_FALSE(robots->isRunning());
  logic->robots().init();  // a new start resets a tutorial's stop
  EXPECT_TRUE(robots->isRunning());
}

// The same change is made twice: one more rifleman on order. With a robot player it alters the
// hash. After the flag is cleared and init() run again, a new baseline is taken and the change
// must leave it as it was.
TEST_F(RobotEngine, RobotStateJoinsTheHashOnlyWithRobotPlayers) {
  logic->robots().init();
  const uint64_t before = BattleStateHash::compute(*logic);
  robot->robotState().robot.toBeBuilt.push_back(kRifleman);
  EXPECT_NE(BattleStateHash::compute(*logic), before);
  robot->setRobotFlag(0);
  logic->robots().init();
  const uint64_t human = BattleStateHash::compute(*logic);
  robot->robotState().robot.toBeBuilt.push_back(kRifleman);
  EXPECT_EQ(BattleStateHash::compute(*logic), human);
}

TEST_F(RobotEngine, AnEventInACellItReactedToWithinTwoSecondsIsIgnored) {
  auto engine = std::make_unique<CountingRobot>(*logic);
  CountingRobot* counting = engine.get();
  // The battle takes ownership of the engine here, so `engine` is empty afterwards; `counting`,
  // fetched beforehand, still points to the live object.
  logic->setRobotEngine(std::move(engine));
  born(unittype::kBarrack, robot, Vec2(10, 10));
  born(unittype::kBarrack, enemy, Vec2(30, 30));
  logic->robots().init();  // a robot without rows: it reacts all the same
  counting->record(8, enemy, Vec2(12, 12));
  runTicks(1);
  EXPECT_EQ(counting->reactions, 1);
  counting->record(8, enemy, Vec2(20, 20));  // the same 50-tile cell, within 2 s
  counting->record(8, robot, Vec2(20, 20));  // its own: never
  runTicks(1);
  EXPECT_EQ(counting->reactions, 1);
  // The reaction came in the first tick, and one more has passed since. These 19 bring the
  // distance to 20 ticks, or two seconds, so the event handled in the next tick is past the
  // cooldown and counts.
  runTicks(19);
  counting->record(8, enemy, Vec2(20, 20));
  runTicks(1);
  EXPECT_EQ(counting->reactions, 2);
}

TEST_F(RobotEngine, ARobotWithoutRowsRunsNeitherScriptNorGuards) {
  born(unittype::kBarrack, robot, Vec2(10, 10));
  born(unittype::kBarrack, enemy, Vec2(30, 30));
  // No order() call came before, so the robot's plan is empty. Events would still reach it, as the
  // cooldown test shows; script and guards are what an empty plan turns off.
  logic->robots().init();
  // The harvester guard would train harvesters at 100 s with none: it never runs.
  while (logic->getBattleTime() < 100000) runToNextSecond();
  EXPECT_TRUE(logic->getLocalCommands().empty());
}

// The factory costs 20000 and the robot has 10000, so order 1 fails but sets its whole price
// aside. Order 2 comes later in the same second and finds no free gold, although 100 would be easy
// to pay. Priorities 1 and 2 fix this order; the other way round the rifleman would be trained.
TEST_F(RobotEngine, ABuildThatLacksMoneyHoldsItBackFromLaterOrdersOfThatSecond) {
  born(unittype::kHarvester, robot, Vec2(5, 5));
  born(unittype::kBarrack, robot, Vec2(10, 10));
  born(unittype::kBarrack, enemy, Vec2(30, 30));
  buildingRow(unittype::kChariotFactory, 500).gold = 20000;  // more than the robot has
  order(1, 2201, unittype::kChariotFactory, 1, 1);
  order(2, 2401, kRifleman, 1, 2);
  logic->robots().init();
  runToNextSecond();
  EXPECT_TRUE(sent(kActionBuild).empty());
  EXPECT_TRUE(sent(kActionTrain).empty()) << "the rifleman's 100 gold is kept for the factory";
  EXPECT_EQ(robot->robotState().robot.reserveGold, 20000);
}

// Three harvesters are fewer than the four required, so the move towards crystal is ruled out and
// only the opposite one, back to gold, can happen.
TEST_F(RobotEngine, HarvesterBalanceMovesACrystalHarvesterToGoldOnlyWithMoreThanOne) {
  buildingRow(unittype::kMineralFactory, 500);
  tables.addUnit(combattest::kGold, 500);
  tables.addUnit(unittype::kCrystalFirst, 500);
  Unit* refinery = born(unittype::kMineralFactory, robot, Vec2(10, 10));
  Unit* gold = born(combattest::kGold, nullptr, Vec2(14, 10));
  born(unittype::kCrystalFirst, nullptr, Vec2(10, 14));
  std::vector<Unit*> harvesters;
  for (int i = 0; i < 3; ++i) harvesters.push_back(born(unittype::kHarvester, robot, Vec2(6.0f + i, 6)));
  CFGRobotOrder row;
  row.actionCode = 3602;
  row.param1 = 4;      // harvesters needed before crystal is considered
  row.param2 = 200;
  robots->prepare();   // battle time 0: a ten-second tick
  ASSERT_EQ(robot->robotState().robot.factories.size(), 1u);
  _MfactoryItem& item = robot->robotState().robot.factories[0];
  item.goldHave = 0;
  item.crystalHave = 1;
  EXPECT_EQ(robots->execAction(robot, &row), 0);  // 1 / 0 × 100 is +infinity: nothing moves
  for (Unit* harvester : harvesters) EXPECT_NE(harvester->getTarget(0), gold);
  // 3 / 0 is +infinity just as 1 / 0 was, so the ratio is above the limit both times. What changed
  // is the crystal amount: at 1 nothing may be taken away, at 3 one harvester goes over.
  item.crystalHave = 3;
  EXPECT_EQ(robots->execAction(robot, &row), 1);
  int toGold = 0;
  for (Unit* harvester : harvesters) toGold += harvester->getTarget(0) == gold ? 1 : 0;
  EXPECT_EQ(toGold, 1);
  (void)refinery;
}

TEST_F(RobotEngine, ResearchIsStampedATenthOfASecondAheadAndRunsThen) {
  testsupport::HeldTable<CFGTechnology> heldTechnologies;
  CFGTechnology::array.clear();
  CFGTechnology::loaded = true;
  constexpr int32_t kTech = 4001;
  testsupport::addTechnology(kTech, unittype::kBarrackLab, 5000, 100);
  tables.addUnit(unittype::kBarrackLab, 1000);
  Unit* lab = born(unittype::kBarrackLab, robot, Vec2(10, 10));
  born(unittype::kHarvester, robot, Vec2(5, 5));
  born(unittype::kBarrack, enemy, Vec2(30, 30));
  // Set well away from 100 so the two delays can't be confused: a stamp 700 ms ahead would mean
  // that the research had used the reaction time after all.
  robot->robotState().reactTime = 700;  // the research ignores the reaction delay
  order(1, 2301, kTech);
  logic->robots().init();
  runToNextSecond();
  const std::vector<BattleMessage> researches = sent(kActionTechUpgrade);
  ASSERT_EQ(researches.size(), 1u);
  EXPECT_EQ(researches[0].battleTime, logic->getBattleTime() + 100);
  EXPECT_EQ(researches[0].unitId, lab->getUnitId());
  EXPECT_EQ(researches[0].technologyId, kTech);
  const auto* queue = dynamic_cast<const TechnologyResearch*>(lab->asResearcher());
  ASSERT_NE(queue, nullptr);
  // Sending the command starts nothing yet. One tick later the clock reaches the stamp, 100 ms on,
  // and the lab's queue holds its first research.
  EXPECT_EQ(queue->getResearchNum(), 0);
  runTicks(1);
  EXPECT_EQ(queue->getResearchNum(), 1);
}

// The factory costs 8000, so the robot waits until it has 8000 × 1.5 = 12000. With 10000 nothing
// happens; with exactly 12000 it builds, so equality is enough. Only the real price is then taken,
// which leaves 4000.
TEST_F(RobotEngine, StandardBuildingsWaitForHalfAsMuchAgainAsTheirCost) {
  groundWithBase();
  born(unittype::kHarvester, robot, Vec2(4, 4));
  born(unittype::kBarrack, robot, Vec2(6, 14));
  born(unittype::kBarrack, enemy, Vec2(16, 4));
  buildingRow(unittype::kChariotFactory, 500).gold = 8000;
  CFGRobotOrder row;
  row.actionCode = 3701;
  robots->prepare();
  EXPECT_EQ(robots->execAction(robot, &row), 0) << "10000 gold pays the factory, not 1.5 times it";
  EXPECT_TRUE(sent(kActionBuild).empty());
  robot->addGold(2000, false);
  // The added gold goes to the player; the robot decides from its prepared picture and sees the
  // new sum only after another prepare().
  robots->prepare();
  EXPECT_EQ(robots->execAction(robot, &row), 1);
  const std::vector<BattleMessage> builds = sent(kActionBuild);
  ASSERT_EQ(builds.size(), 1u);
  EXPECT_EQ(builds[0].unitType, unittype::kChariotFactory);
  EXPECT_EQ(builds[0].playerId, kRobotId);
  EXPECT_EQ(robot->robotState().robot.gold, 12000 - 8000);
}

TEST_F(RobotEngine, RefineryOrderWithoutAnOreLimitBuildsWheneverNoneIsOnTheWay) {
  groundWithBase();
  buildingRow(unittype::kMineralFactory, 500).gold = 400;
  born(unittype::kHarvester, robot, Vec2(4, 4));
  born(unittype::kBarrack, robot, Vec2(6, 14));
  born(unittype::kBarrack, enemy, Vec2(16, 4));
  runTicks(1);  // past the ten-second tick: column 10 at 0 does not wait for it
  CFGRobotOrder row;
  row.actionCode = 3603;
  row.param1 = 0.0f;
  robots->prepare();
  ASSERT_FALSE(robots->isTenSecondTick());
  EXPECT_EQ(robots->execAction(robot, &row), 1);
  ASSERT_EQ(sent(kActionBuild).size(), 1u);
  EXPECT_EQ(sent(kActionBuild)[0].unitType, unittype::kMineralFactory);
  robots->prepare();
  EXPECT_EQ(robots->execAction(robot, &row), 0) << "one is on the way";
  // Reports the completion by hand, since no tick has run that could raise the building. Until
  // then the first refinery counts as on its way and blocks a second one. With no tick in between,
  // both build commands are in the list at the end.
  robot->updateRobotTaskStatus(2, unittype::kMineralFactory);  // it stands
  robots->prepare();
  EXPECT_EQ(robots->execAction(robot, &row), 1) << "none on the way: another, whatever ore is left";
  EXPECT_EQ(sent(kActionBuild).size(), 2u);
}

TEST_F(RobotEngine, StandTilesEndWhenTheMapHasFewerFreeTilesThanUnits) {
  groundWithBase();
  // A ground 20 tiles wide has at most 400 tiles, so a request for 1000 can't be met: the search
  // must end with what it found instead of looping on. Callers can't assume one tile for each unit
  // they ask for.
  const std::vector<engine::Vec2> tiles = robots->robotStandTile(Vec2(10, 10), 1000);
  EXPECT_LT(tiles.size(), 1000u);
  ASSERT_FALSE(tiles.empty());
  EXPECT_EQ(tiles[0].x, 10.0f);  // (x, y + 2) first
  EXPECT_EQ(tiles[0].y, 12.0f);
  EXPECT_TRUE(robots->robotStandTile(Vec2(10, 10), 0).empty());
}

// Ring search around a base crowded by ordered sites (no door: no distance
// limit). A barrack's ring starts 3 tiles out and grows by 2 a step, with a
// tile of margin round the 2 × 2 footprint; a refinery's starts on the tile
// and grows by 1, without margin. Nowhere free: 50 steps, 50 more without
// margin, then (0, 0). The test ground's walled square at x 5 to 9, y 8 to
// 12, and its diamond edge, fill the barrack's first ring (3 tiles out) and,
// beyond a site of 8 × 8 on the base, its third ring up to x 8.
TEST_F(RobotEngine, TheBuildingSearchGrowsItsRingAroundACrowdedBaseAndGivesUpAfterFiftyStepsTwice) {
  struct Case {
    const char* name;
    UnitType type;
    int32_t siteSize;  // one site of this size on the base tile
    Vec2 expected;
    const char* log;   // the search's lines, in order
  };
  // The number after looptime is the step that found a place. A barrack's step n looks 3 + 2 × (n
  // − 1) tiles out, so 3 means 7 tiles; a refinery's looks n − 1 out, so 5 means 4. A barrack that
  // finds nothing logs "looptime max" twice, once with margin and once without; a refinery has no
  // margin to give up and logs it once.
  const Case cases[] = {
      {"free base: the walls fill ring 1", unittype::kBarrack, 0, Vec2(7, 6), "looptime=2"},
      {"rings at 3 and 5 crowded", unittype::kBarrack, 8, Vec2(9, 4), "looptime=3"},
      {"refinery rings 0 to 3 crowded", unittype::kMineralFactory, 4, Vec2(7, 7), "looptime=5"},
      {"nowhere free", unittype::kBarrack, 1000, Vec2(0, 0), "looptime max|looptime max|looptime=50"},
      {"nowhere free for a refinery", unittype::kMineralFactory, 1000, Vec2(0, 0), "looptime max|looptime=50"},
  };
  groundWithBase();
  buildingRow(unittype::kMineralFactory, 500);
  born(unittype::kHarvester, robot, Vec2(4, 16));
  // The step count shows only in the log, so logging is switched on for this test. The switch and
  // the collected lines are static and outlive the battle, which is why both are put right again
  // at the end.
  const bool wasOpen = TimeLog::logOpen;
  TimeLog::logOpen = true;
  for (const Case& row : cases) {
    // A new engine for each case starts with no pending sites; otherwise the 8 × 8 site would
    // still be in the way of the refinery case after it.
    auto engine = std::make_unique<SiteRobot>(*logic);
    SiteRobot* sites = engine.get();
    logic->setRobotEngine(std::move(engine));
    if (row.siteSize > 0) sites->reserveSite(10, 10, row.siteSize);
    TimeLog::tempLogVector.clear();
    EXPECT_EQ(sites->findBuildTile(robot, CFGUnit::getConfig(row.type), Vec2(10, 10)), row.expected) << row.name;
    std::string lines;
    for (const std::string& line : TimeLog::tempLogVector) {
      const size_t at = line.find("looptime");
      if (at == std::string::npos) continue;
      lines += (lines.empty() ? "" : "|") + line.substr(at);
    }
    EXPECT_EQ(lines, row.log) << row.name;
    // (0, 0) is the search's answer for "no place", not a tile to build on. build() has to
    // recognise it and return 0 without sending anything.
    if (row.expected == Vec2(0, 0)) {
      sites->prepare();
      EXPECT_EQ(sites->build(robot, row.type, Vec2(10, 10), nullptr), 0) << row.name << ": no place, no build";
      EXPECT_TRUE(sent(kActionBuild).empty()) << row.name;
    }
  }
  TimeLog::logOpen = wasOpen;
  TimeLog::tempLogVector.clear();
}

TEST_F(RobotEngine, ChoosersOnAMapWithoutPointsOfTheKindAnswerTheTileItself) {
  // Only rows of the current map count. On map 1 there is a door of kind 1 but nothing of kind 5,
  // so the ring search hands back (7.5, 3) unchanged, fraction included, and the air route, which
  // needs the ring, comes out empty.
  logic->setMapId(1);
  CFGRobotMap::array = {mapPoint(1, 1, 30, 30), mapPoint(2, 5, 30, 30)};  // a door; another map's ring
  logic->robots().init();
  EXPECT_EQ(robots->shortFromMap(5, Vec2(7.5f, 3)), Vec2(7.5f, 3)) << "the ring rows are another map's";
  EXPECT_EQ(robots->shortFromMap(1, Vec2(7.5f, 3)), Vec2(30, 30));
  EXPECT_TRUE(robots->airDroRoads(Vec2(7, 3), Vec2(9, 9)).empty()) << "no ring, no air route";
}

TEST_F(RobotEngine, EveryMoveAndAttackCommandMovesTheRobotsOwnUnits) {
  groundWithBase();
  born(unittype::kBarrack, robot, Vec2(4, 4));
  born(unittype::kBarrack, enemy, Vec2(16, 4));
  born(unittype::kBarrack, enemy, Vec2(16, 16));
  std::vector<LogicUnit*> army;  // riflemen
  for (int i = 0; i < 3; ++i) army.push_back(born(kRifleman, robot, Vec2(5.0f + static_cast<float>(i), 12)));
  // Called with unit pointers and a tag, attack() stamps the command 100 ms ahead and gives each
  // soldier a destination of its own, hence three points. The two ticks that follow are enough to
  // carry it out and turn the tag into the units' mark.
  robots->attack(robot, army, Vec2(10, 10), false, 2);
  const std::vector<BattleMessage> moves = sent(kActionMoveWithAttack);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].playerId, kRobotId);
  EXPECT_EQ(moves[0].points.size(), 3u);
  EXPECT_EQ(moves[0].battleTime, logic->getBattleTime() + 100);
  runTicks(2);
  for (LogicUnit* unit : army) {
    EXPECT_EQ(unit->getFightStatus(), kFightMoveWithAttack);
    EXPECT_EQ(Unit::fromLogic(unit)->getRobotMark(), 2) << "the tag became the mark";
  }
  // The vector of ids picks the other overload, which uses the robot's reaction time for its
  // stamp. The earlier command has left the list during the two ticks, so the count is 1 again.
  robots->attack(robot, std::vector<int32_t>{army[0]->getUnitId()}, Vec2(12, 12));
  ASSERT_EQ(sent(kActionMoveWithAttack).size(), 1u);
  EXPECT_EQ(sent(kActionMoveWithAttack)[0].playerId, kRobotId);
  EXPECT_EQ(sent(kActionMoveWithAttack)[0].battleTime, logic->getBattleTime() + robot->robotState().reactTime);
}

// The results of execAction show the life of the order: 0 while a trooper is missing, 1 when the
// force is sent, and 2 when none of its soldiers are left and the order is finished.
TEST_F(RobotEngine, AForceOfTwoTypesWaitsForOneOfEachThenGoesOnWithWhatIsLeft) {
  groundWithBase();
  constexpr UnitType kTrooper = unittype::kTeslaTrooper;
  soldierRow(kTrooper);
  born(unittype::kBarrack, robot, Vec2(4, 4));
  born(unittype::kBarrack, enemy, Vec2(16, 16));
  born(unittype::kBarrack, enemy, Vec2(16, 4));
  born(kRifleman, robot, Vec2(5, 12));
  CFGRobotOrder& row = order(1, 2505);
  row.unitCount = -1;
  row.param1 = static_cast<float>(kRifleman);
  row.param2 = static_cast<float>(kTrooper);
  robots->prepare();
  EXPECT_EQ(robots->execAction(robot, &row), 0) << "no trooper yet";
  // Marks order 1 as carried out once before. That lifts the demand for one of each type, so the
  // rifleman goes alone without the force being completed again.
  robot->robotState().finishedOrders.insert(1);
  EXPECT_EQ(robots->execAction(robot, &row), 1) << "finished before: the rifleman goes";
  EXPECT_EQ(sent(kActionMoveWithAttack).size(), 1u);
  EXPECT_EQ(robot->robotState().robot.targetPlayerId, kEnemyId);
  EXPECT_EQ(robot->robotState().taskStatus.at(1).kind, 3);
  EXPECT_EQ(robot->robotState().taskStatus.at(1).readyTime,
            logic->getBattleTime() + robot->robotState().reactTime + 5000);
  Unit* rifleman = nullptr;
  for (LogicUnit* unit : logic->getUnits()) {
    if (unit->getUnitType() == kRifleman) rifleman = Unit::fromLogic(unit);
  }
  ASSERT_NE(rifleman, nullptr);
  rifleman->setHp(0);
  rifleman->onDie(nullptr, enemy);
  // The tick takes the dead soldier out of the battle's lists, and the prepare() after it takes
  // him out of the robot's picture. Both are needed before the order can find that nobody is left.
  runTicks(1);  // the dead leave the battle's lists
  robots->prepare();
  EXPECT_EQ(robots->execAction(robot, &row), 2) << "none left: finished";
}

TEST_F(RobotEngine, AChosenCombinationSetsTheForceThreshold) {
  groundWithBase();
  born(unittype::kBarrack, robot, Vec2(4, 4));
  born(unittype::kBarrack, enemy, Vec2(16, 16));
  born(unittype::kBarrack, enemy, Vec2(16, 4));
  for (int i = 0; i < 2; ++i) born(kRifleman, robot, Vec2(5.0f + static_cast<float>(i), 12));
  CFGRobotCombination mix;
  mix.id = 3;
  mix.armySize = 5;
  CFGRobotCombination::array.push_back(mix);
  // The row's own unitCount of 1 would let two soldiers go. The chosen combination takes its place
  // with an army size of 5, so they wait.
  robot->robotState().robot.combinationId = 3;
  CFGRobotOrder& row = order(1, 2505, 0, 0);
  row.unitCount = 1;
  row.repeatFlag = 1;
  robots->prepare();
  EXPECT_EQ(robots->execAction(robot, &row), 0) << "two soldiers of the mix's five";
  // push_back copied `mix`, so the change has to be made in the table. It takes effect without
  // another prepare(), which shows that the size is looked up on each call.
  CFGRobotCombination::array.back().armySize = 2;
  EXPECT_EQ(robots->execAction(robot, &row), 1);
}

// Muster first (a muster site, column 15 at 1): the free soldiers walk to
// the site with tag 2. While more than 2 are on their way, too few ready ones
// (near their come-back tile, or idle there) are not sent, nor by a direct
// attack order; once the threshold stands ready, they attack.
TEST_F(RobotEngine, MusterFirstSendsTheFreeToTheSiteAndTheReadyAttackAtTheThreshold) {
  groundWithBase();
  logic->setMapId(1);
  CFGRobotMap::array = {mapPoint(1, 3, 10, 16)};
  born(unittype::kBarrack, robot, Vec2(4, 4));
  LogicUnit* target = born(unittype::kBarrack, enemy, Vec2(16, 4));
  std::vector<int32_t> army;  // the first stands by the site, the others across the walls
  // The ids are kept in order of birth, and both commands below are compared with this whole list.
  // All five must be sent to the site and later to the attack, not just the four of the threshold.
  for (const Vec2& tile : {Vec2(9, 15), Vec2(1, 10), Vec2(1, 9), Vec2(0, 10), Vec2(2, 11)}) {
    army.push_back(born(kRifleman, robot, tile)->getUnitId());
  }
  logic->robots().init();
  CFGRobotOrder row;
  row.group = 7;
  row.orderId = 1;
  row.taskKey = 1;
  row.actionCode = 2505;
  row.unitCount = 4;
  row.attackMode = 1;
  row.repeatFlag = 1;

  robots->prepare();
  EXPECT_EQ(robots->execAction(robot, &row), 1);
  std::vector<BattleMessage> moves = sent(kActionMoveWithAttack);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].unitIds, army);
  EXPECT_EQ(moves[0].playerId, kRobotId);
  // The site is (10, 16), and the first stand tile lies two further along y, which gives (10, 18).
  // The attack at the end follows the same rule from the enemy barrack's tile.
  EXPECT_EQ(moves[0].points[0], Vec2(10, 18)) << "stand tiles round the site";
  EXPECT_EQ(robot->robotState().robot.musterX, 10);
  EXPECT_EQ(robot->robotState().robot.musterY, 16);
  runTicks(2);  // carried out: tag 2 became the mark
  for (const int32_t id : army) EXPECT_EQ(Unit::fromLogic(logic->getUnitById(id))->getRobotMark(), 2);

  robots->prepare();
  EXPECT_EQ(robot->robotState().robot.engagedNum, 5);
  EXPECT_EQ(robots->execAction(robot, &row), 0) << "one ready of four, five on the way";
  // The same order without muster-first. It must not get round the waiting: all five soldiers are
  // engaged, so none is free to be sent directly.
  CFGRobotOrder direct = row;
  direct.repeatFlag = 0;
  EXPECT_EQ(robots->execAction(robot, &direct), 0) << "no free soldiers and five engaged";
  EXPECT_TRUE(sent(kActionMoveWithAttack).empty());

  ASSERT_TRUE(runUntil(
      [&] {
        for (const int32_t id : army) {
          if (logic->getUnitById(id)->getFightStatus() != kFightNormal) return false;
        }
        return true;
      },
      30000))
      << "the soldiers never reached the site";
  // Picks up that the soldiers are now idle at the site. All five count as ready, the threshold of
  // four is met, and the call that returned 0 before now sends the attack.
  robots->prepare();  // idle at the site: mark 3
  EXPECT_EQ(robots->execAction(robot, &row), 1);
  moves = sent(kActionMoveWithAttack);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].unitIds, army);
  EXPECT_EQ(moves[0].points[0], target->getTile() + Vec2(0, 2));
}

TEST_F(RobotEngine, TheAttackGuardRunsEveryThreeSecondsFromTheFirstMinute) {
  groundWithBase();
  born(unittype::kBarrack, robot, Vec2(4, 4));
  born(unittype::kBarrack, enemy, Vec2(16, 10));
  born(unittype::kBarrack, enemy, Vec2(16, 16));
  LogicUnit* soldier = born(kRifleman, robot, Vec2(5, 10));
  // A plan with at least one row is needed, because a robot without rows runs no guards. This one
  // returns 0 each time, so any attack seen here must come from the guard.
  order(1, 3702);  // a plan that never does anything: the guard still runs after it
  logic->robots().init();
  // Puts the soldier's mark back to 1 after each second, so he arrives at 60000 ms in the same
  // state whatever the seconds before did to him, and returns how many attacks were sent.
  const auto guardAttacks = [&] {
    Unit::fromLogic(soldier)->setRobotMark(1);
    return sent(kActionAttack).size();
  };
  while (logic->getBattleTime() < 59000) {
    runToNextSecond();
    ASSERT_EQ(guardAttacks(), 0u) << "at " << logic->getBattleTime() << " ms";
  }
  // The loop ends at 59000 ms, so this step lands exactly on 60000, the first moment at which the
  // guard may act.
  runToNextSecond();
  ASSERT_EQ(logic->getBattleTime(), 60000);
  const std::vector<BattleMessage> attacks = sent(kActionAttack);
  ASSERT_EQ(attacks.size(), 1u);
  EXPECT_EQ(attacks[0].playerId, kRobotId);
  EXPECT_EQ(attacks[0].unitIds, std::vector<int32_t>{soldier->getUnitId()});
}

// Half of 5 rounded up is 3; one rifleman is owned, so two are trained. Asked again, one owned and
// two on order already make 3. For 21 troopers 11 are wanted and 8 missing, but only 4 go out,
// which brings the total to 6. No tick runs, so the counts add up.
TEST_F(RobotEngine, AForceEnteringTheBaseAsksForHalfAsManyCounterUnitsAtMostFourAtATime) {
  testsupport::HeldTable<CFGUnitRel> heldRelations;
  CFGUnitRel::array.clear();
  CFGUnitRel::loaded = true;
  constexpr UnitType kTrooper = unittype::kTeslaTrooper;
  CFGUnitRel answer;
  answer.id = 1;
  answer.soldierType = kRifleman;
  answer.enemyTypes[0] = kTrooper;
  CFGUnitRel::array.push_back(answer);
  // A counter unit must be among the upgrades the robot brought into the battle. Clearing this
  // list later stops the training even for 40 troopers, although the relation row is still there.
  BattlePlayer::UnitUpgrade brought;
  brought.type = kRifleman;
  robot->getUpgrades().push_back(brought);
  born(unittype::kBarrack, robot, Vec2(10, 10));
  born(unittype::kBarrack, robot, Vec2(14, 10));
  born(kRifleman, robot, Vec2(5, 5));
  robots->prepare();
  robots->defenseMutant(robot, kTrooper, 5);  // ceil(2.5) = 3, one owned
  EXPECT_EQ(sent(kActionTrain).size(), 2u);
  robots->defenseMutant(robot, kTrooper, 5);  // two on order: none more
  EXPECT_EQ(sent(kActionTrain).size(), 2u);
  robots->defenseMutant(robot, kTrooper, 21);  // 11 wanted, 3 had: at most 4 at a time
  EXPECT_EQ(sent(kActionTrain).size(), 6u);
  robots->defenseMutant(robot, kRifleman, 21);  // nothing answers riflemen
  EXPECT_EQ(sent(kActionTrain).size(), 6u);
  robot->getUpgrades().clear();
  robots->defenseMutant(robot, kTrooper, 40);  // a counter the robot did not bring is never chosen
  EXPECT_EQ(sent(kActionTrain).size(), 6u);
}

TEST_F(RobotEngine, AnAllyUnderAttackByAFlierGetsSoldiersNeverTheMissile) {
  groundWithBase();
  robot->robotState().allyHelp = 1;
  CFGUnit& flier = soldierRow(unittype::kAirShip);
  flier.moveType = 2;
  buildingRow(unittype::kMissileCenter, 500);
  born(unittype::kMissileCenter, robot, Vec2(4, 4));
  born(unittype::kBarrack, enemy, Vec2(16, 16));
  LogicUnit* helper = born(kRifleman, robot, Vec2(8, 10));
  runTicks(31);  // the centre charges its first missile
  // Born only after the 31 ticks, so the flier can't fight the helper or the missile centre while
  // the missile charges.
  LogicUnit* attacker = born(unittype::kAirShip, enemy, Vec2(10, 10));
  robots->prepare();
  _TriggerPoint event;
  event.type = 3;
  event.attackerId = attacker->getUnitId();
  robots->allyUnderAttack(robot, event);
  EXPECT_TRUE(sent(kActionMissileAttack).empty());
  const std::vector<BattleMessage> helps = sent(kActionMoveWithAttack);
  ASSERT_EQ(helps.size(), 1u);
  EXPECT_EQ(helps[0].unitIds, std::vector<int32_t>{helper->getUnitId()});
  EXPECT_EQ(helps[0].playerId, kRobotId);
  // A ground attacker gets the charged centre's missile, sent as the robot.
  LogicUnit* walker = born(kRifleman, enemy, Vec2(12, 12));
  // The same event with another attacker: the missile was ready the first time as well, so the
  // attacker being a flier is all that held it back. Its point is the walker's tile.
  event.attackerId = walker->getUnitId();
  robots->allyUnderAttack(robot, event);
  const std::vector<BattleMessage> missiles = sent(kActionMissileAttack);
  ASSERT_EQ(missiles.size(), 1u);
  EXPECT_EQ(missiles[0].playerId, kRobotId);
  EXPECT_EQ(missiles[0].point.x, 12.0f);
}

// The packaged two-player map with its robot points: the robot on the base at
// (66, 32), its enemy on the one at (30, 66); the ring of the air route is
// (40, 75), (75, 40), the drop point (56, 56).
class RobotAirDrop : public RobotEngine {
 protected:
  // Runs after the base constructor has emptied the map table, so `loaded` goes back to false to
  // let load() read the packaged rows. The search paths belong to a process-wide object; the old
  // ones are kept and restored in the destructor.
  RobotAirDrop() {
    const std::string resources = testsupport::buildResources();
    EXPECT_FALSE(resources.empty());
    engine::FileUtils& files = engine::FileUtils::getInstance();
    savedPaths_ = files.getSearchPaths();
    files.setSearchPaths({resources});
    logic->getMapManager().init(1001);
    logic->updateTriangles();
    logic->setMapId(1);
    CFGRobotMap::array.clear();
    CFGRobotMap::loaded = false;
    CFGRobotMap::load(false);
    CFGUnit& plane = tables.addUnit(unittype::kTransportPlane, 600);
    plane.moveType = 2;
    plane.speed = 3.0f;
    // Room for six, while the air-drop order below asks for four. The plane therefore leaves when
    // the order's count is aboard, not when its seats are taken.
    plane.loadCapacity = 6;
    plane.population = 2;
    robot->robotState().robot.baseX = 66;
    robot->robotState().robot.baseY = 32;
    enemy->robotState().robot.baseX = 30;
    enemy->robotState().robot.baseY = 66;
  }
  ~RobotAirDrop() override { engine::FileUtils::getInstance().setSearchPaths(savedPaths_); }

  // Turns a tile into the map point that waypoints and come-back points are stored as; robot rows
  // and bases are given in tiles.
  Vec2 pointOf(float x, float y) const { return logic->getMapManager().tileToPoint(Vec2(x, y)); }

 private:
  std::vector<std::string> savedPaths_;
};

// The plane's stage drives the whole order: 1 while loading, 2 when full, 3 on the way out, 4 when
// dropping, 5 on the way home and 0 when ready again. Each stage is checked once a second, so the
// test steps by seconds and looks at the stage after each one.
TEST_F(RobotAirDrop, LoadsWaitsUntilFullFliesTheRingDropsAndFinishesOnTheWayBack) {
  born(unittype::kBarrack, robot, Vec2(62, 28));
  born(unittype::kBarrack, enemy, Vec2(26, 70));
  auto* plane = dynamic_cast<TransportPlane*>(born(unittype::kTransportPlane, robot, Vec2(66, 36)));
  ASSERT_NE(plane, nullptr);
  std::vector<int32_t> riflemen;
  for (int i = 0; i < 5; ++i) riflemen.push_back(born(kRifleman, robot, Vec2(64.0f + i, 38))->getUnitId());
  order(1, 2700, kRifleman, 4);
  logic->robots().init();

  runToNextSecond();
  ASSERT_EQ(plane->getAirDropStage(), 1);
  const std::vector<BattleMessage> loads = sent(kActionLoad);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].playerId, 0) << "the load executor takes any sender";
  EXPECT_EQ(loads[0].targetId, plane->getUnitId());
  EXPECT_EQ(loads[0].unitIds, std::vector<int32_t>(riflemen.begin(), riflemen.begin() + 4));
  EXPECT_EQ(loads[0].battleTime, logic->getBattleTime() + robot->robotState().reactTime);

  // Stage 1 holds every second until the four are aboard.
  int seconds = 0;
  // `seconds` runs on through all the waiting loops, so their limits of 60, 70, 160 and 200 are
  // totals since loading began, not separate allowances. A plane that gets stuck fails the
  // assertion after the loop instead of hanging the test.
  while (plane->getLoadedNum() < 4 && seconds++ < 60) {
    EXPECT_EQ(plane->getAirDropStage(), 1) << "at " << logic->getBattleTime() << " ms, " << plane->getLoadedNum()
                                           << " aboard";
    runToNextSecond();
  }
  ASSERT_EQ(plane->getLoadedNum(), 4) << "the riflemen never boarded";
  while (plane->getAirDropStage() < 3 && seconds++ < 70) runToNextSecond();
  ASSERT_EQ(plane->getAirDropStage(), 3);
  // Out round the ring the shorter way, from the ring point nearest the
  // plane to the one nearest the drop point, then the drop point.
  const std::vector<Vec2> out = {pointOf(75, 40), pointOf(40, 75), pointOf(56, 56)};
  EXPECT_EQ(robots->airDroRoads(Vec2(75, 40), Vec2(40, 75)), out);
  EXPECT_EQ(plane->getFightStatus(), kFightMove);
  // The come-back point is the last ring point before the destination: (40, 75) on the way to the
  // drop. On the way home the ring is flown the other way round, so it becomes (75, 40), the one
  // nearest the base.
  EXPECT_EQ(plane->getComeBackPoint(), pointOf(40, 75));
  EXPECT_TRUE(sent(kActionUnload).empty());

  while (plane->getAirDropStage() == 3 && seconds++ < 160) runToNextSecond();
  ASSERT_EQ(plane->getAirDropStage(), 4) << "the plane never reached the drop point";
  EXPECT_TRUE(plane->getWaypoints().empty());
  const std::vector<BattleMessage> unloads = sent(kActionUnload);
  ASSERT_EQ(unloads.size(), 1u);
  EXPECT_EQ(unloads[0].playerId, 0);
  EXPECT_EQ(unloads[0].unitIds, std::vector<int32_t>{plane->getUnitId()});
  EXPECT_EQ(unloads[0].targetId, 0);

  // Empty again, it starts back and the order is finished.
  while (robot->robotState().finishedOrders.count(1) == 0 && seconds++ < 200) {
    // Dropping the soldiers doesn't finish the order. It stays in the list until the empty plane
    // has started for home.
    EXPECT_EQ(robot->robotState().robotOrders.size(), 1u);
    runToNextSecond();
  }
  ASSERT_EQ(robot->robotState().finishedOrders.count(1), 1u);
  EXPECT_TRUE(robot->robotState().robotOrders.empty());
  EXPECT_EQ(plane->getLoadedNum(), 0);
  EXPECT_EQ(plane->getAirDropStage(), 5);
  ASSERT_FALSE(plane->getWaypoints().empty());
  EXPECT_EQ(plane->getWaypoints().back(), pointOf(66, 32)) << "the road home ends at the base";
  EXPECT_EQ(plane->getComeBackPoint(), pointOf(75, 40));

  // Home, the plane is ready for the next drop.
  CFGRobotOrder again = CFGRobotOrder::array.back();
  // The finished order has left the robot's list, so the row copied from the table is passed in by
  // hand. Both calls return 0: the first because the plane is still flying, the second because it
  // only sets the stage from 5 back to 0, and the next loading would take a further call.
  robots->prepare();
  EXPECT_EQ(robots->execAction(robot, &again), 0);
  EXPECT_EQ(plane->getAirDropStage(), 5) << "still on the way";
  ASSERT_TRUE(runUntil([&] { return plane->getWaypoints().empty(); }, 120000));
  robots->prepare();
  EXPECT_EQ(robots->execAction(robot, &again), 0);
  EXPECT_EQ(plane->getAirDropStage(), 0);
}

TEST_F(RobotAirDrop, WithoutAPlaneOrAnEnemyNothingMoves) {
  born(unittype::kBarrack, robot, Vec2(62, 28));
  for (int i = 0; i < 4; ++i) born(kRifleman, robot, Vec2(64.0f + i, 38));
  CFGRobotOrder& row = order(1, 2700, kRifleman, 4);
  robots->prepare();
  EXPECT_EQ(robots->execAction(robot, &row), 0);
  EXPECT_TRUE(sent(kActionLoad).empty());
  auto* plane = dynamic_cast<TransportPlane*>(born(unittype::kTransportPlane, robot, Vec2(66, 36)));
  ASSERT_NE(plane, nullptr);
  // Starts at the point where the plane would take off. Without an enemy building there is nowhere
  // to fly, so it stays at stage 2 with no waypoints, ready to leave once a target exists. No tick
  // runs, so the missing enemy base doesn't end the battle first.
  plane->setAirDropStage(2);  // full, but no enemy building stands
  robots->prepare();
  EXPECT_EQ(robots->execAction(robot, &row), 0);
  EXPECT_EQ(plane->getAirDropStage(), 2);
  EXPECT_TRUE(plane->getWaypoints().empty());
}

}  // namespace
