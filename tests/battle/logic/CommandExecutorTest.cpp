// The executors of the battle commands, run through `msgExecute` as the think
// tick runs them, against fake units that record the orders they get.
#include <string>
#include <vector>

#include "LogicTestKit.h"
#include "battle/map/MapManager.h"

namespace logictest {
namespace {

// Every test here builds a small battle in the fixture, fills a message and passes it straight to
// `msgExecute`, so no queue or tick comes between an order and its checks. Results are read back
// from the fake units' fields, the players' counters and the logs kept by `services`, `scene` and
// `TimeLog`. Those logs add up over a test, so an expected count is the total so far unless the
// test clears the log. Units placed by hand get ids from 10001 up, while the logic's own counter
// also starts at 10000. The two can show the same number without being related.
constexpr int64_t kSelf = 7;
constexpr int64_t kEnemy = 9;
constexpr int32_t kBarrack = 11003;
constexpr int32_t kLab = 11007;
constexpr int32_t kTank = 22001;
constexpr int32_t kPlane = 23001;
constexpr int32_t kTransport = 22009;

// A 100 × 100 tile map (3500 × 2100 points) with nothing on it.
std::string emptyMapBytes(int32_t tilesPerSide) {
  std::string bytes;
  // Appends the lowest `count` bytes of the value, lowest byte first, whatever the byte order of
  // the host: put(100, 4) gives 64 00 00 00 in hex.
  const auto put = [&bytes](uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  // Counts the bytes after this field, 2 + 2 + 4 = 8, so a field added below has to raise it.
  put(8, 4);  // record length
  put(1, 2);  // grid block
  put(0, 2);
  put(static_cast<uint32_t>(tilesPerSide), 4);
  return bytes;
}

class CommandExecutorTest : public LogicFixture {
 protected:
  CommandExecutorTest() {
    // The barracks has to stay the first row, because the snapping test resizes it through
    // `CFGUnit::array.front()`. The numbers after the type are gold, crystal and population: 300
    // and 50 are what the build test pays.
    tables.addUnit(kBarrack, 300, 50, 0).width = 3;
    // Reaches the barracks only while it is the last row, so this must come before the next
    // `addUnit`.
    CFGUnit::array.back().height = 2;
    tables.addUnit(kLab, 200, 0, 0);
    tables.addUnit(kTank, 100, 0, 3);
    tables.addUnit(kPlane, 100, 0, 2);
    tables.addUnit(kTransport, 100, 0, 2).loadCapacity = 4;
    // The build time comes back in the radar test as the wait until the next radar: 0 + 60000.
    tables.addUnit(unittype::kRadar, 0, 0, 0).buildTime = 60000;
    // Capacity -1 makes the harvester the unit that cannot carry in the load test, although its
    // class is soldier, like the transport's.
    tables.addUnit(unittype::kHarvester, 100, 0, 1).loadCapacity = -1;
    self = makePlayer(kSelf, 1);
    enemy = makePlayer(kEnemy, 2);
    logic->setSelf(self);
    logic->setScene(&scene);
    const std::string map = emptyMapBytes(100);
    logic->getMapManager().initWithData(1, reinterpret_cast<const uint8_t*>(map.data()), map.size());
    // Makes the units that build, radar and mission commands ask for. A new unit starts with id -1
    // and is not in the unit list; the executor gives it its id and adds it, which the tests check
    // through `getUnits()`.
    services.factory = [this](int32_t type) -> LogicUnit* {
      // Integer division picks the class: 11003 / 1000 is 11, a building, while 22001 / 1000 is 22
      // and ends up as a soldier.
      const int32_t unitClass = type / 1000 == 11 || type / 1000 == 12 ? kUnitClassBuilding
                                : type == unittype::kRadar              ? kUnitClassRadar
                                                                      : kUnitClassSoldier;
      FakeUnit& unit = makeUnit(-1, type, unitClass);
      // The build test reads `building->builders` from the new unit, so a building without this
      // part would crash there.
      if (unitClass == kUnitClassBuilding) unit.building = std::make_unique<FakeBuilding>();
      return &unit;
    };
  }

  // Puts a unit into the battle without a command, so nothing is paid and no id is drawn from the
  // counter. The order of these calls is the order of the unit list, which the attack test relies
  // on. The owner may be null, as for a mineral.
  FakeUnit& placed(int32_t id, int32_t type, int32_t unitClass, BattlePlayer* owner, engine::Vec2 position) {
    FakeUnit& unit = makeUnit(id, type, unitClass, owner);
    unit.position = position;
    logic->addUnit(&unit);
    return unit;
  }
  FakeUnit& soldier(int32_t id, BattlePlayer* owner, engine::Vec2 position = engine::Vec2(1000, 1000)) {
    return placed(id, kTank, kUnitClassSoldier, owner, position);
  }
  // The building counts as finished until a test sets `underConstruction`. Tests that need a lab
  // or a missile centre pass its type and attach the extra part themselves.
  FakeUnit& producer(int32_t id, BattlePlayer* owner, int32_t type = kBarrack) {
    FakeUnit& unit = placed(id, type, kUnitClassBuilding, owner, engine::Vec2(500, 500));
    unit.building = std::make_unique<FakeBuilding>();
    unit.producer = std::make_unique<FakeProducer>();
    return unit;
  }
  FakeUnit& harvester(int32_t id, BattlePlayer* owner) {
    FakeUnit& unit = placed(id, unittype::kHarvester, kUnitClassSoldier, owner, engine::Vec2(800, 800));
    unit.harvester = std::make_unique<FakeHarvester>();
    return unit;
  }
  // Frame number and time stamp stay 0, as no queue has to hold the message back. Sender 0 stands
  // for a robot's command. Target, point and type are left for the test to fill in.
  BattleMessage order(int32_t action, std::vector<int32_t> ids = {}, int64_t sender = kSelf) {
    BattleMessage message = command(action, 0, 0, sender);
    message.unitIds = std::move(ids);
    return message;
  }

  BattlePlayer* self = nullptr;
  BattlePlayer* enemy = nullptr;
};

TEST_F(CommandExecutorTest, BuildPlacesAPaidBuildingSnappedToItsFootprint) {
  self->addGold(1000, false);
  // 60 crystals pay for one barracks at 50 but not for two. The second order below therefore fails
  // on crystal alone, with 700 gold still there, and the gold must stay at 700: nothing is taken
  // in part.
  self->addCrystal(60, false);
  BattleMessage build = order(kActionBuild);
  build.unitType = kBarrack;
  build.point = engine::Vec2(10.3f, 7.6f);
  // No unit with this id exists; the number is only expected to reach the building's list of
  // builders.
  build.targetId = 10042;
  logic->msgExecute(build);

  ASSERT_EQ(logic->getUnits().size(), 1u);
  auto* placedBuilding = static_cast<FakeUnit*>(logic->getUnits()[0]);
  EXPECT_EQ(placedBuilding->getUnitId(), 10001);  // a fresh id for unit id 0
  EXPECT_FLOAT_EQ(placedBuilding->tile.x, 10.5f);  // width 3: middle of the tile
  EXPECT_FLOAT_EQ(placedBuilding->tile.y, 8.0f);   // height 2: nearest corner
  EXPECT_EQ(placedBuilding->getPlayer(), self);
  EXPECT_TRUE(placedBuilding->isUnderConstruction());
  EXPECT_EQ(placedBuilding->building->builders, (std::vector<int32_t>{10042}));
  EXPECT_EQ(self->getGold(), 700);
  EXPECT_EQ(self->getCrystal(), 10);
  EXPECT_EQ(scene.count("buildingPlan 0"), 1);

  // A given id is kept; the second one cannot be paid: the robots hear of it.
  build.unitId = 555;
  logic->msgExecute(build);
  EXPECT_EQ(logic->getUnits().size(), 1u);
  ASSERT_EQ(services.abortedBuilds.size(), 1u);
  EXPECT_EQ(services.abortedBuilds[0].first, self);
  // The robots receive a unit that already carries its id, even though it never enters the unit
  // list.
  EXPECT_EQ(services.abortedBuilds[0].second->getUnitId(), 555);
  EXPECT_EQ(self->getGold(), 700);
}

// An odd size goes to the middle of its tile, floor + 0.5: 10.99 gives 10.5, and -2.2 gives -3 +
// 0.5 = -2.5, where cutting off the fraction would give -1.5. An even size goes to the nearest
// whole number, with halves away from zero: 7.49 gives 7, 7.5 gives 8 and -2.5 gives -3.
TEST_F(CommandExecutorTest, BuildSnapsEachAxisByItsFootprintParity) {
  const struct {
    float coordinate;
    short size;
    float expected;
  } cases[] = {{10.3f, 3, 10.5f}, {10.5f, 3, 10.5f}, {10.99f, 1, 10.5f}, {7.6f, 2, 8.0f},
               {7.5f, 2, 8.0f},   {7.49f, 4, 7.0f}, {-2.5f, 2, -3.0f},  {-2.2f, 1, -2.5f}};
  for (const auto& c : cases) {
    CFGUnit::array.front().width = c.size;
    CFGUnit::array.front().height = c.size;
    // Tops up exactly one barracks' price per case. If a build could not be paid, `back()` below
    // would return the building of the case before and the check would look at the wrong unit.
    self->addGold(300, true);
    self->addCrystal(50, true);
    BattleMessage build = order(kActionBuild);
    build.unitType = kBarrack;
    build.point = engine::Vec2(c.coordinate, c.coordinate);
    logic->msgExecute(build);
    const auto* unit = static_cast<const FakeUnit*>(logic->getUnits().back());
    EXPECT_FLOAT_EQ(unit->tile.x, c.expected) << c.coordinate << " size " << c.size;
    EXPECT_FLOAT_EQ(unit->tile.y, c.expected) << c.coordinate << " size " << c.size;
  }
}

TEST_F(CommandExecutorTest, BuildWithoutASenderOrATableRowDoesNothing) {
  self->addGold(1000, false);
  BattleMessage build = order(kActionBuild, {}, 12345);
  // The type is valid here, so the unknown sender 12345 is the only reason to refuse; the second
  // order turns this round, with a known sender and a type without a row.
  build.unitType = kBarrack;
  logic->msgExecute(build);
  build.playerId = kSelf;
  build.unitType = 11999;  // no row
  logic->msgExecute(build);
  EXPECT_TRUE(logic->getUnits().empty());
  // The counter is raised before an id is handed out, so the first id is 10001. Still 10000 means
  // that neither refused order used one up.
  EXPECT_EQ(logic->peekUnitIdCounter(), 10000);
  EXPECT_EQ(self->getGold(), 1000);
}

TEST_F(CommandExecutorTest, BuildCancelRefundsTheFullCostAsNoIncome) {
  FakeUnit& barrack = producer(10001, self);
  FakeUnit& foreign = producer(10002, enemy);
  // Sends a cancel for the enemy's building in the name of player 7, who does not own it.
  logic->msgExecute([&] {
    BattleMessage cancel = order(kActionBuildCancel);
    cancel.unitId = foreign.getUnitId();
    return cancel;
  }());
  EXPECT_EQ(foreign.building->sells, 0);

  BattleMessage cancel = order(kActionBuildCancel);
  cancel.unitId = barrack.getUnitId();
  logic->msgExecute(cancel);
  EXPECT_EQ(barrack.building->sells, 1);
  // The player starts with nothing, so exactly 300 also shows that the refused cancel above paid
  // no refund.
  EXPECT_EQ(self->getGold(), 300);
  EXPECT_EQ(self->getCrystal(), 50);
  // The refund raises the gold but not the total of gold obtained; otherwise building and
  // cancelling in turn would inflate that total.
  EXPECT_EQ(self->getCountObtainedGold(), 0);
  EXPECT_EQ(scene.count("goldReturn gold"), 1);
  EXPECT_EQ(scene.count("goldReturn crystal"), 1);
}

TEST_F(CommandExecutorTest, TrainQueuesInAFinishedOwnBuildingOrInGuideMode) {
  FakeUnit& barrack = producer(10001, self);
  FakeUnit& foreign = producer(10002, enemy);
  BattleMessage train = order(kActionTrain);
  train.unitType = kTank;
  train.unitId = barrack.getUnitId();
  barrack.building->underConstruction = true;
  logic->msgExecute(train);
  EXPECT_TRUE(barrack.producer->added.empty());

  barrack.building->underConstruction = false;
  logic->msgExecute(train);
  EXPECT_EQ(barrack.producer->added, (std::vector<std::pair<int32_t, int32_t>>{{kTank, 0}}));
  // Two orders have been sent by now, but the one refused during construction left no robot
  // record.
  ASSERT_EQ(services.robotRecords.size(), 1u);
  EXPECT_EQ(services.robotRecords[0].trigger, 4);
  EXPECT_EQ(services.robotRecords[0].owner, self);
  EXPECT_EQ(services.robotRecords[0].building, &barrack);
  EXPECT_EQ(services.robotRecords[0].unitType, kTank);
  EXPECT_EQ(services.count("sound sound/battle/announcer/trainStart.mp3"), 1);

  train.unitId = foreign.getUnitId();
  logic->msgExecute(train);
  EXPECT_TRUE(foreign.producer->added.empty());
  // Guide mode lifts the ownership check: the same message that was refused just before now queues
  // a tank in the enemy's barracks.
  logic->setGuideMode(1);
  logic->msgExecute(train);
  EXPECT_EQ(foreign.producer->added.size(), 1u);
  // All four train orders are logged, including the two that were refused, so the line is written
  // whether or not anything is queued.
  EXPECT_EQ(countLines(TimeLog::tempLogVector, "造兵sTime"), 4);
}

TEST_F(CommandExecutorTest, CancelsAndResearchReachOnlyTheSendersQueues) {
  FakeUnit& barrack = producer(10001, self);
  FakeUnit& lab = producer(10002, self, kLab);
  lab.researcher = std::make_unique<FakeResearcher>();
  FakeUnit& foreignLab = producer(10003, enemy, kLab);
  foreignLab.researcher = std::make_unique<FakeResearcher>();

  BattleMessage message = order(kActionTrainCancel);
  message.unitId = barrack.getUnitId();
  message.unitType = kTank;
  logic->msgExecute(message);
  EXPECT_EQ(barrack.producer->removed, (std::vector<int32_t>{kTank}));

  // Assigning a fresh order also clears the unit type left over from the train message; the next
  // message changes only the action and keeps the lab and the technology.
  message = order(kActionTechUpgrade);
  message.unitId = lab.getUnitId();
  message.technologyId = 1201;
  logic->msgExecute(message);
  message.action = kActionTechUpgradeCancel;
  logic->msgExecute(message);
  EXPECT_EQ(lab.researcher->added, (std::vector<int32_t>{1201}));
  EXPECT_EQ(lab.researcher->removed, (std::vector<int32_t>{1201}));

  message.unitId = foreignLab.getUnitId();
  // The last message was a cancel, so the action has to be set back, or the two checks below would
  // pass without any research having been asked for.
  message.action = kActionTechUpgrade;
  logic->msgExecute(message);
  lab.hp = 0;
  message.unitId = lab.getUnitId();
  logic->msgExecute(message);  // a dead lab researches nothing
  EXPECT_TRUE(foreignLab.researcher->added.empty());
  EXPECT_EQ(lab.researcher->added.size(), 1u);
}

TEST_F(CommandExecutorTest, RallyPointUnitOrNoneAlwaysWithTheRallySound) {
  FakeUnit& barrack = producer(10001, self);
  // The mineral has no owner: a rally target need not belong to the sender.
  FakeUnit& mineral = placed(10002, 1101, kUnitClassMineral, nullptr, engine::Vec2(900, 900));
  BattleMessage rally = order(kActionRallyPoint);
  rally.unitId = barrack.getUnitId();
  rally.point = engine::Vec2(640, 320);

  logic->msgExecute(rally);  // target 0: a point
  EXPECT_EQ(barrack.producer->rallyPoint, engine::Vec2(640, 320));
  EXPECT_EQ(barrack.producer->rallyUnit, nullptr);

  rally.targetId = mineral.getUnitId();
  rally.point = engine::Vec2(900, 900);
  logic->msgExecute(rally);
  EXPECT_EQ(barrack.producer->rallyUnit, &mineral);
  EXPECT_EQ(barrack.producer->rallyPoint, engine::Vec2(900, 900));

  rally.targetId = 99999;  // gone: nothing changes
  rally.point = engine::Vec2(1, 2);
  logic->msgExecute(rally);
  EXPECT_EQ(barrack.producer->rallyUnit, &mineral);

  rally.targetId = barrack.getUnitId();  // itself: no rally at all
  logic->msgExecute(rally);
  // -9999 on both axes marks that no rally point is set, and the unit is cleared with it, so the
  // mineral does not stay behind as a target.
  EXPECT_EQ(barrack.producer->rallyPoint, engine::Vec2(-9999, -9999));
  EXPECT_EQ(barrack.producer->rallyUnit, nullptr);
  // Four orders, four sounds: the one whose target is gone changes nothing but is still heard.
  EXPECT_EQ(services.count("sound sound/battle/building/rally.mp3"), 4);
}

TEST_F(CommandExecutorTest, SetMainBuildingTogglesTheWholeTypeOfTheOwner) {
  FakeUnit& first = producer(10001, self);
  FakeUnit& second = producer(10002, self);
  FakeUnit& foreign = producer(10003, enemy);
  BattleMessage setMain = order(kActionSetBuildingMain);
  setMain.unitId = second.getUnitId();
  logic->msgExecute(setMain);
  // Every barracks of the owner is pointed at the chosen one, so units of this type come out
  // there, while the `main` flag is set on the chosen one only.
  EXPECT_EQ(first.producer->born, &second);
  EXPECT_EQ(second.producer->born, &second);
  EXPECT_FALSE(first.producer->main);
  EXPECT_TRUE(second.producer->main);
  EXPECT_EQ(foreign.producer->born, nullptr);
  EXPECT_EQ(services.count("sound sound/battle/building/setMain.mp3"), 1);

  logic->msgExecute(setMain);  // the second time undoes it
  // Undoing points each barracks back to itself, not to null. Null, as in the enemy's barracks
  // above, is the state no such order has touched.
  EXPECT_EQ(first.producer->born, &first);
  EXPECT_EQ(second.producer->born, &second);
  EXPECT_FALSE(second.producer->main);
  // Still the one sound from the first order: undoing is silent.
  EXPECT_EQ(services.count("sound sound/battle/building/setMain.mp3"), 1);
}

TEST_F(CommandExecutorTest, AttackOrdersOwnLiveUnitsInUnitListOrder) {
  FakeUnit& target = soldier(10001, enemy, engine::Vec2(1500, 900));
  FakeUnit& mine = soldier(10002, self);
  FakeUnit& foreign = soldier(10003, enemy);
  FakeUnit& dead = soldier(10004, self);
  dead.hp = 0;
  // The ids are given backwards, so that the result can tell the order of the unit list from the
  // order of the message.
  BattleMessage attack = order(kActionAttack, {10004, 10003, 10002});
  attack.targetId = target.getUnitId();
  logic->msgExecute(attack);

  EXPECT_EQ(mine.fightStatus, kFightAttack);
  EXPECT_EQ(mine.targets[0], &target);
  // The attacker's return point becomes the place of the target, (1500, 900), not the place it set
  // out from.
  EXPECT_EQ(mine.comeBack, target.position);
  EXPECT_EQ(foreign.fightStatus, kFightNormal);
  EXPECT_EQ(dead.fightStatus, kFightNormal);
  EXPECT_EQ(countLines(TimeLog::tempLogVector, "验证错误 messageAttack 7"), 1);
  EXPECT_EQ(services.voices, (std::vector<std::pair<int32_t, int>>{{10002, 4}}));
  EXPECT_EQ(scene.count("showGuideLine"), 1);
  ASSERT_EQ(services.robotRecords.size(), 1u);
  EXPECT_EQ(services.robotRecords[0].trigger, 7);
  EXPECT_EQ(services.robotRecords[0].owner, self);
  // The robots' record is wider than the set of units that obeyed: the foreign unit is in it
  // although it got no order, and only the dead one is left out.
  EXPECT_EQ(services.robotRecordUnits[0], (std::vector<LogicUnit*>{&mine, &foreign}));

  // A target that does not exist: nothing at all.
  attack.targetId = 4242;
  logic->msgExecute(attack);
  // A missing target ends the order early, so both totals are still those of the first attack.
  EXPECT_EQ(services.robotRecords.size(), 1u);
  EXPECT_EQ(countLines(TimeLog::tempLogVector, "验证错误"), 1);
}

TEST_F(CommandExecutorTest, OnlyTheFirstHarvesterBecomesTheBuilder) {
  FakeUnit& site = producer(10001, self);
  // An own building still under construction turns the attack order into a building job for a
  // harvester.
  site.building->underConstruction = true;
  FakeUnit& first = harvester(10002, self);
  FakeUnit& second = harvester(10003, self);
  BattleMessage attack = order(kActionAttack, {10002, 10003});
  attack.targetId = site.getUnitId();
  logic->msgExecute(attack);
  EXPECT_EQ(first.harvester->making, &site);
  EXPECT_EQ(first.harvester->markClears, 1);
  EXPECT_EQ(first.fightStatus, kFightAttack);
  EXPECT_EQ(second.harvester->markClears, 0);  // not processed at all
  EXPECT_EQ(second.fightStatus, kFightNormal);
  EXPECT_EQ(services.robotRecords.size(), 1u);

  // Someone builds it already: the whole order ends at that harvester.
  BattleMessage again = order(kActionAttack, {10003});
  again.targetId = site.getUnitId();
  logic->msgExecute(again);
  EXPECT_EQ(second.harvester->making, nullptr);
  EXPECT_EQ(second.fightStatus, kFightNormal);
  // Both totals still come from the first order: one that ends at a busy site leaves neither a
  // robot record nor a voice.
  EXPECT_EQ(services.robotRecords.size(), 1u);
  EXPECT_EQ(services.voices.size(), 1u);
}

TEST_F(CommandExecutorTest, MoveOrdersEachSoldierToItsTileAndMarksForeignIds) {
  FakeUnit& a = soldier(10001, self);
  FakeUnit& foreign = soldier(10002, enemy);
  FakeUnit& b = soldier(10003, self);
  // A negative x puts this unit off the map, although it is the player's own and its goal (53, 30)
  // is on it.
  FakeUnit& outside = soldier(10004, self, engine::Vec2(-50, 100));
  a.robotTag = 3;
  a.targets[0] = &foreign;
  b.slowCounter = 9;
  BattleMessage move = order(kActionMove, {10001, 10002, 10003, 10004});
  // Points and ids are read in parallel: 10003 is the third entry and must get (52, 31). A refused
  // entry such as 10002 must not shift the later ones.
  move.points = {engine::Vec2(50, 30), engine::Vec2(51, 30), engine::Vec2(52, 31), engine::Vec2(53, 30)};
  logic->msgExecute(move);

  const MapManager& map = logic->getMapManager();
  EXPECT_EQ(a.waypoints, (std::vector<engine::Vec2>{map.tileToPoint(engine::Vec2(50, 30))}));
  EXPECT_EQ(a.comeBack, map.tileToPoint(engine::Vec2(50, 30)));
  EXPECT_EQ(a.fightStatus, kFightMove);
  // A plain move drops the current target; the attack-move test below checks the opposite.
  EXPECT_EQ(a.targets[0], nullptr);
  EXPECT_EQ(a.robotMark, 3);
  EXPECT_TRUE(a.movePending);
  EXPECT_EQ(b.waypoints, (std::vector<engine::Vec2>{map.tileToPoint(engine::Vec2(52, 31))}));
  EXPECT_EQ(b.slowCounter, 0);
  EXPECT_TRUE(foreign.waypoints.empty());
  EXPECT_TRUE(outside.waypoints.empty());  // off the map: left alone
  EXPECT_EQ(outside.formationId, 0);
  ASSERT_FALSE(TimeLog::tempLogVector.empty());
  EXPECT_EQ(countLines(TimeLog::tempLogVector, "验证错误 chooseUnitsSequenceById 7"), 1);
  EXPECT_NE(TimeLog::tempLogVector.back().find("p(7) size(4) ,10001 ,10002 ,10003 ,10004,ERROR(1) "),
            std::string::npos)
      << TimeLog::tempLogVector.back();
  ASSERT_EQ(services.robotRecords.size(), 1u);
  EXPECT_EQ(services.robotRecords[0].trigger, 8);
  EXPECT_EQ(services.robotRecords[0].owner, self);  // owner of the last soldier entry
  // The tile comes from the first entry, not from the last one as the owner does, whose point was
  // (53, 30).
  EXPECT_EQ(services.robotRecords[0].tile, engine::Vec2(50, 30));
  // All four units are recorded, including the foreign one and the one off the map, which did not
  // move.
  EXPECT_EQ(services.robotRecordUnits[0].size(), 4u);
}

TEST_F(CommandExecutorTest, AttackMoveKeepsTheTargetAndShowsNoGuideLineInReplay) {
  FakeUnit& a = soldier(10001, self);
  FakeUnit& enemyUnit = soldier(10002, enemy);
  a.targets[0] = &enemyUnit;
  BattleMessage move = order(kActionMoveWithAttack, {10001});
  move.points = {engine::Vec2(50, 30)};
  // The replay has to start before the order, since it is what keeps the guide line from being
  // drawn.
  logic->replayGame(60);
  logic->msgExecute(move);
  EXPECT_EQ(a.fightStatus, kFightMoveWithAttack);
  EXPECT_EQ(a.targets[0], &enemyUnit);
  EXPECT_EQ(scene.count("showGuideLine"), 0);
  EXPECT_EQ(services.robotRecords.at(0).trigger, 9);
}

TEST_F(CommandExecutorTest, FormationsGrowByReachAndSplitFliersFromWalkers) {
  // 400 apart in a line: the first and third are 800 apart but join through the
  // second. The flier among them makes its own group; the far one another.
  FakeUnit& first = soldier(10001, self, engine::Vec2(1000, 1000));
  // The flier stands only 100 from the first tank, well within reach, so nothing but flying keeps
  // it out of that group.
  FakeUnit& flier = placed(10002, kPlane, kUnitClassSoldier, self, engine::Vec2(1100, 1000));
  flier.flying = true;
  FakeUnit& second = soldier(10003, self, engine::Vec2(1400, 1000));
  FakeUnit& third = soldier(10004, self, engine::Vec2(1800, 1000));
  // 600 from the third tank and still a group of its own, so the reach lies between 400 and 600.
  FakeUnit& far = soldier(10005, self, engine::Vec2(2400, 1000));
  BattleMessage move = order(kActionMove, {10005, 10004, 10002, 10003, 10001});
  move.points.assign(5, engine::Vec2(50, 30));
  move.formation = true;
  logic->msgExecute(move);

  // Groups are made in id order from the first entry: far, then third with
  // second and first, then the flier.
  EXPECT_EQ(far.formationId, 10001);
  // Formation ids are drawn from the same counter as unit ids: three groups take 10001 to 10003.
  // That they equal ids of units placed by hand here means nothing.
  EXPECT_EQ(third.formationId, 10002);
  EXPECT_EQ(second.formationId, 10002);
  EXPECT_EQ(first.formationId, 10002);
  EXPECT_EQ(flier.formationId, 10003);
  EXPECT_FLOAT_EQ(first.formationSpeed, -1.0f);

  move.formation = false;
  logic->msgExecute(move);
  EXPECT_EQ(first.formationId, 0);
  // An order without formation sets the units back to 0 and draws no new id.
  EXPECT_EQ(logic->peekUnitIdCounter(), 10003);
}

// The types are counted along the id list and the lead changes only when a count exceeds the best
// so far. For 10002, 10001, 10003, 10004 the tanks reach two at the third entry; the planes only
// equal that at the fourth, so the first tank speaks.
TEST_F(CommandExecutorTest, TheOrderVoiceGoesToTheFirstOfTheMostNumerousType) {
  soldier(10001, self);
  placed(10002, kPlane, kUnitClassSoldier, self, engine::Vec2(1000, 1000));
  soldier(10003, self);
  placed(10004, kPlane, kUnitClassSoldier, self, engine::Vec2(1000, 1000));
  placed(10005, kPlane, kUnitClassSoldier, self, engine::Vec2(1000, 1000));
  const struct {
    std::vector<int32_t> ids;
    int32_t speaker;
  } cases[] = {
      {{10001, 10002, 10003, 10004}, 10001},  // a tie: the type that got there first
      {{10002, 10001, 10003, 10004}, 10001},  // the tanks reach two first
      {{10002, 10004, 10001, 10003}, 10002},
      {{10001, 10003, 10002, 10004, 10005}, 10002},
  };
  for (const auto& c : cases) {
    services.voices.clear();
    BattleMessage move = order(kActionMove, c.ids);
    // Each id needs its own point, as the two lists are read in parallel.
    move.points.assign(c.ids.size(), engine::Vec2(50, 30));
    logic->msgExecute(move);
    ASSERT_EQ(services.voices.size(), 1u);
    EXPECT_EQ(services.voices[0].first, c.speaker);
  }
}

TEST_F(CommandExecutorTest, HoldAndNormalSwitchOnlyOwnUnits) {
  FakeUnit& moving = soldier(10001, self);
  moving.unitStatus = kUnitStatusMove;
  moving.position = engine::Vec2(1234, 567);
  FakeUnit& foreign = soldier(10002, enemy);
  logic->msgExecute(order(kActionHold, {10001, 10002}));
  EXPECT_EQ(moving.fightStatus, kFightHold);
  EXPECT_EQ(moving.stands, 1);
  // Holding makes the present position the point to return to.
  EXPECT_EQ(moving.comeBack, engine::Vec2(1234, 567));
  EXPECT_EQ(foreign.fightStatus, kFightNormal);

  // The foreign unit is still in the normal state here, so without this the last check would pass
  // even if the order had reached it.
  foreign.fightStatus = kFightHold;
  moving.hp = 0;  // normal also reaches dead units of the list
  logic->msgExecute(order(kActionNormal, {10001, 10002}));
  EXPECT_EQ(moving.fightStatus, kFightNormal);
  EXPECT_EQ(foreign.fightStatus, kFightHold);
}

TEST_F(CommandExecutorTest, LoadAndUnloadNeedATransportThatCanCarry) {
  FakeUnit& transport = placed(10001, kTransport, kUnitClassSoldier, self, engine::Vec2(1000, 1000));
  FakeUnit& rider = soldier(10002, self);
  FakeUnit& barrack = producer(10003, self);
  FakeUnit& cannotCarry = harvester(10004, self);

  BattleMessage load = order(kActionLoad, {10002, 10003, 10001}, 0);
  load.targetId = transport.getUnitId();
  logic->msgExecute(load);
  // Only the rider is taken: the barracks is a building, and the transport in its own list must
  // not load itself.
  EXPECT_EQ(transport.loadTargets, (std::vector<LogicUnit*>{&rider}));
  EXPECT_EQ(transport.fightStatus, kFightLoad);

  load.targetId = cannotCarry.getUnitId();
  logic->msgExecute(load);
  EXPECT_TRUE(cannotCarry.loadTargets.empty());
  EXPECT_EQ(cannotCarry.fightStatus, kFightNormal);

  // The roles swap here: for loading, the target is the transport and the list holds the
  // passengers; for unloading, the list holds the transports and the target names what to put
  // down.
  BattleMessage unload = order(kActionUnload, {10001, 10003}, 0);
  unload.targetId = 0;
  logic->msgExecute(unload);
  // Target 0 is handed on as it is and not looked up as a unit, so no missing unit ends the order.
  EXPECT_EQ(transport.unloadIds, (std::vector<int32_t>{0}));
  EXPECT_EQ(transport.fightStatus, kFightUnload);
  EXPECT_EQ(barrack.fightStatus, kFightNormal);
}

TEST_F(CommandExecutorTest, OnlyTheSendersTransportsLoadAndUnloadUnlessRobotOrGuide) {
  FakeUnit& transport = placed(10001, kTransport, kUnitClassSoldier, self, engine::Vec2(1000, 1000));
  FakeUnit& rider = soldier(10002, self);
  struct Case {
    int64_t sender;
    int guideMode;
    bool acts;
  };
  // Sender 0 is a robot's command; guide mode lets anyone command, as for moves.
  const Case cases[] = {{kEnemy, 0, false}, {kSelf, 0, true}, {0, 0, true}, {kEnemy, 1, true}};
  for (const Case& c : cases) {
    // The cases share one transport, so what the case before recorded has to go, or its load would
    // be counted again.
    transport.loadTargets.clear();
    transport.unloadIds.clear();
    transport.fightStatus = kFightNormal;
    logic->setGuideMode(c.guideMode);
    BattleMessage load = order(kActionLoad, {10002}, c.sender);
    load.targetId = transport.getUnitId();
    logic->msgExecute(load);
    EXPECT_EQ(transport.loadTargets.size(), c.acts ? 1u : 0u) << "sender " << c.sender << " guide " << c.guideMode;
    EXPECT_EQ(transport.fightStatus, c.acts ? kFightLoad : kFightNormal);

    // Loading has just changed the state; without the reset a refused unload would be found in the
    // load state and fail the check for normal.
    transport.fightStatus = kFightNormal;
    BattleMessage unload = order(kActionUnload, {10001}, c.sender);
    unload.targetId = rider.getUnitId();
    logic->msgExecute(unload);
    EXPECT_EQ(transport.unloadIds.size(), c.acts ? 1u : 0u) << "sender " << c.sender << " guide " << c.guideMode;
    EXPECT_EQ(transport.fightStatus, c.acts ? kFightUnload : kFightNormal);
  }
}

TEST_F(CommandExecutorTest, TheMissileFiresOnlyWhenChargedAndCounts) {
  FakeUnit& center = producer(10001, self, unittype::kMissileCenter);
  center.missileCenter = std::make_unique<FakeMissileCenter>();
  center.missileCenter->countdown = 25;
  BattleMessage missile = order(kActionMissileAttack, {10001});
  missile.point = engine::Vec2(30, 40);
  logic->msgExecute(missile);
  EXPECT_TRUE(center.missileCenter->attackTiles.empty());

  center.missileCenter->countdown = 0;
  logic->msgExecute(missile);
  EXPECT_EQ(center.missileCenter->attackTiles, (std::vector<engine::Vec2>{engine::Vec2(30, 40)}));
  EXPECT_EQ(center.fightStatus, kFightAttack);
  // Two orders but one missile: the one refused at countdown 25 is not counted.
  EXPECT_EQ(self->getMissilesUsed(), 1);

  missile.playerId = kEnemy;
  // The enemy sends the order for a centre it does not own; neither player's count may move, and
  // the empty list after it must not be read for a first unit.
  logic->msgExecute(missile);
  missile.unitIds.clear();
  logic->msgExecute(missile);
  EXPECT_EQ(self->getMissilesUsed(), 1);
  EXPECT_EQ(enemy->getMissilesUsed(), 0);
}

TEST_F(CommandExecutorTest, MissionSoldiersGetNewIdsPopulationAndAnEvent) {
  BattleMessage mission = order(kActionMissonAddSoldier, {1, 2, 3});
  mission.unitTypes = {kTank, 99999, kPlane};
  mission.points = {engine::Vec2(10, 10), engine::Vec2(11, 10), engine::Vec2(12, 10)};
  // The capture copies the old factory before the assignment replaces it. Calling
  // `services.factory` inside the lambda instead would call the lambda itself without end.
  services.factory = [this, inner = services.factory](int32_t type) -> LogicUnit* {
    return type == 99999 ? nullptr : inner(type);  // a type the factory does not know
  };
  logic->msgExecute(mission);
  ASSERT_EQ(logic->getUnits().size(), 2u);
  const auto* tank = static_cast<const FakeUnit*>(logic->getUnits()[0]);
  const auto* plane = static_cast<const FakeUnit*>(logic->getUnits()[1]);
  EXPECT_EQ(tank->getUnitId(), 10001);
  // The unknown type between the two used up no id, while the plane keeps its own third point,
  // (12, 10).
  EXPECT_EQ(plane->getUnitId(), 10002);
  EXPECT_EQ(plane->tile, engine::Vec2(12, 10));
  EXPECT_EQ(plane->getPlayer(), self);
  // The tank takes 3 and the plane 2; the soldier that could not be made adds nothing.
  EXPECT_EQ(self->getPopulation(), 5);
  EXPECT_EQ(countLines(services.events, "event_unit_add"), 2);

  // A command whose lists disagree in length reads only the complete entries.
  mission.unitTypes = {kTank};
  logic->msgExecute(mission);
  // One type against three points gives one more tank, 2 + 1 = 3.
  EXPECT_EQ(logic->getUnits().size(), 3u);
}

TEST_F(CommandExecutorTest, RadarWaitsForTheSendersNextRadarTime) {
  // The battle time is still 0, so a next radar time of 308500 lies in the future and the order is
  // refused.
  self->setNextRadarTime(308500);
  BattleMessage radar = order(kActionRadar);
  radar.point = engine::Vec2(20, 20);
  logic->msgExecute(radar);
  EXPECT_TRUE(logic->getUnits().empty());

  self->setNextRadarTime(0);
  logic->msgExecute(radar);
  ASSERT_EQ(logic->getUnits().size(), 1u);
  EXPECT_EQ(logic->getUnits()[0]->getUnitType(), unittype::kRadar);
  EXPECT_EQ(logic->getUnits()[0]->getTile(), engine::Vec2(20, 20));
  EXPECT_EQ(self->getNextRadarTime(), 60000);
}

TEST_F(CommandExecutorTest, PauseTogglesAndEmptyKindsDoNothing) {
  logic->msgExecute(order(kActionPause, {}, 0));
  EXPECT_TRUE(logic->isPaused());
  logic->msgExecute(order(kActionPause, {}, 0));
  EXPECT_FALSE(logic->isPaused());
  FakeUnit& a = soldier(10001, self);
  // These numbers, -1 among them, must pass through without changing the unit or raising a voice,
  // even though the message names a live unit of the sender.
  for (const int32_t action : {0, 10, 14, 16, 24, -1}) {
    logic->msgExecute(order(action, {10001}));
  }
  EXPECT_EQ(a.fightStatus, kFightNormal);
  EXPECT_TRUE(services.voices.empty());
}

}  // namespace
}  // namespace logictest
