// The logic's unit and bullet lists, the fixed order of a think tick, the
// battle start and begin, player lists, and what the logic lets go of when it
// is destroyed.
#include <string>
#include <vector>

#include "LogicTestKit.h"
#include "battle/crowd/RVOSimulator.h"
#include "battle/logic/RecordingSendSink.h"

namespace logictest {
namespace {

// Services that write every step of a think tick into one shared order.
class OrderServices final : public BattleLogicServices {
 public:
  explicit OrderServices(std::vector<std::string>& order) : order_(order) {}

  void guideBattleUpdate(float, bool) override { order_.push_back("guide"); }
  // Files the event under its own name, so an event that the expected order does not list fails
  // the comparison as well.
  void dispatchEvent(const char* name, void*) override { order_.push_back(name); }

 private:
  std::vector<std::string>& order_;
};

// Robots that write their turn into the same order.
class OrderRobots final : public RobotEngine {
 public:
  explicit OrderRobots(std::vector<std::string>& order) : order_(order) {}
  void init() override {}
  void run() override { order_.push_back("robots"); }
  void stop() override {}
  void resume() override {}
  void recordRobotCommand(const RobotCommandRecord&) override {}
  void recordMusterSignal(BattlePlayer*, const engine::Vec2&) override {}
  void abortedBuild(BattlePlayer*, LogicUnit*) override {}
  void abortBuild(BattlePlayer*, LogicUnit*) override {}
  void abortTrain(BattlePlayer*, int32_t) override {}
  void abortTech(BattlePlayer*, int32_t) override {}
  void updateRobotTaskStatus(BattlePlayer*, int32_t, int32_t) override {}
  void hashState(StateHasher&) const override {}

 private:
  std::vector<std::string>& order_;
};

// Scene whose battleUpdate writes its turn into the same order. The other calls do nothing or
// answer with a default value, so they leave no entry.
class OrderScene final : public BattleSceneLink {
 public:
  explicit OrderScene(std::vector<std::string>& order) : order_(order) {}
  void battleUpdate() override { order_.push_back("scene"); }
  void gameStartAnimation() override {}
  void removeStartOverlay() override {}
  void addUnit(LogicUnit*) override {}
  engine::Rect getCurScreenRect() const override { return engine::Rect(); }
  engine::Vec2 getCurScreenPos() const override { return engine::Vec2(); }
  void showPlayerPosition(const engine::Vec2&) override {}
  void showLoadingBar(int) override {}
  void removeLoadingBar() override {}
  void onRecoverStart() override {}
  void onRecoverFinish() override {}
  void onRecoverDone() override {}
  void showResultUI() override {}
  void openOrCloseBuildingPlan(int32_t) override {}
  void showGuideLine() override {}

 private:
  std::vector<std::string>& order_;
};

class UnitListTest : public LogicFixture {
 protected:
  // Player 7 on team 1 is the one the logic is viewed through, player 9 on team 2 the opponent.
  // With a start delay of 0 the tests can count their frames from the first one they run.
  UnitListTest() {
    self = makePlayer(7, 1);
    enemy = makePlayer(9, 2);
    logic->setSelf(self);
    logic->setStartDelay(0);
  }
  BattlePlayer* self = nullptr;
  BattlePlayer* enemy = nullptr;
};

TEST_F(UnitListTest, AThinkTickRunsItsStepsInTheFixedOrder) {
  std::vector<std::string> order;
  OrderServices orderServices(order);
  OrderScene orderScene(order);
  RecordingSendSink sink;
  logic->setServices(&orderServices);
  // The logic takes ownership of these robots, and they hold a reference to the local order, as
  // the listener below does through its capture. The logic is a fixture member and would outlive
  // order, which is one more reason to destroy it inside the test body.
  logic->setRobotEngine(std::make_unique<OrderRobots>(order));
  logic->setScene(&orderScene);
  logic->setSendSink(&sink);
  logic->setThinkTickListener([&](const BattleLogic&) { order.push_back("listener"); });

  FakeUnit& soldier = makeUnit(10001, 22001, kUnitClassSoldier, self);
  FakeUnit& dying = makeUnit(10002, 22001, kUnitClassSoldier, enemy);
  FakeUnit& bullet = makeUnit(10003, 5001, kUnitClassBullet, self);
  FakeUnit& building = makeUnit(10004, 11003, kUnitClassBuilding, self);
  for (FakeUnit* unit : {&soldier, &dying, &bullet, &building}) logic->addUnit(unit);
  soldier.onFightStatus = [&](int32_t status) { order.push_back("command " + std::to_string(status)); };
  soldier.onThink = [&](FakeUnit&) { order.push_back("unit 10001"); };
  // The unit dies inside its own think. The formation step has counted it by then, so both
  // formation entries say 2, and it is gone from the unit list when the tick is over.
  dying.onThink = [&](FakeUnit& unit) {
    order.push_back("unit 10002");
    unit.hp = 0;
  };
  bullet.onThink = [&](FakeUnit&) { order.push_back("bullet"); };
  for (FakeUnit* unit : {&soldier, &dying}) {
    // The vector handed to a member has size 2: soldiers of both players are in it, the bullet and
    // the building are not.
    unit->onFormation = [&](FakeUnit& member, const std::vector<LogicUnit*>& soldiers) {
      order.push_back("formation " + std::to_string(member.getUnitId()) + " of " + std::to_string(soldiers.size()));
    };
  }
  self->setBattlingTile(engine::Vec2(3, 3));  // re-announced by the players' step
  // Adding the units and setting the tile may have written entries already. They are dropped, so
  // that expected describes the four frames alone.
  order.clear();

  BattleMessage hold = command(kActionHold, 1, 100, 7);
  hold.unitIds = {10001};
  logic->addServerCommand(hold);
  BattleMessage normal = command(kActionNormal, 0, 100, 7);
  normal.unitIds = {10001};
  logic->addLocalCommand(normal);
  // Four frames make one think tick. At the crowd's time step of 0.025 a frame, that is 4 * 0.025
  // = 0.1 of simulated time.
  for (int i = 0; i < 4; ++i) logic->runOneFrame();

  const std::vector<std::string> expected = {
      "formation 10001 of 2", "formation 10002 of 2", "command 3", "command 0", "event_notice_signal", "robots",
      "unit 10001", "unit 10002", "bullet", "guide", "scene", "listener"};
  EXPECT_EQ(order, expected);
  // Only the dying unit left; the others keep their order.
  EXPECT_EQ(logic->getUnits(), (std::vector<LogicUnit*>{&soldier, &building}));
  // makeUnit hands out a unit with one reference and the list takes another. Being back at 1 means
  // that the list's reference was released when the unit was dropped.
  EXPECT_EQ(dying.references, 1);
  // One team holds the only building: the end notice went out after the step.
  EXPECT_EQ(sink.messageIds(), (std::vector<int32_t>{70023, 70026}));
  logic.reset();  // before the services and scene of this test go
}

TEST_F(UnitListTest, EveryFrameTheLiveSoldiersSetTheirVelocitiesThenTheCrowdSteps) {
  std::vector<std::string> order;
  FakeUnit& first = makeUnit(10001, 22001, kUnitClassSoldier, self);
  FakeUnit& building = makeUnit(10002, 11003, kUnitClassBuilding, self);
  FakeUnit& dead = makeUnit(10003, 22001, kUnitClassSoldier, enemy);
  FakeUnit& second = makeUnit(10004, 22001, kUnitClassSoldier, enemy);
  for (FakeUnit* unit : {&first, &building, &dead, &second}) {
    logic->addUnit(unit);
    // The callback reads the crowd's clock at the moment a soldier sets its velocity. Both
    // soldiers of a frame see the same time, 0 in the first and 0.025 in the second, so the crowd
    // can only have stepped after the last of them. std::to_string prints six decimals, hence
    // 0.025000.
    unit->onPrefVelocity = [&](FakeUnit& member) {
      order.push_back("velocity " + std::to_string(member.getUnitId()) + " at " +
                      std::to_string(logic->getRvoSimulator().getGlobalTime()));
    };
  }
  dead.hp = 0;
  logic->runOneFrame();
  logic->runOneFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"velocity 10001 at 0.000000", "velocity 10004 at 0.000000",
                                             "velocity 10001 at 0.025000", "velocity 10004 at 0.025000"}));
  EXPECT_FLOAT_EQ(logic->getRvoSimulator().getTimeStep(), 0.025f);
  EXPECT_EQ(logic->getRvoSimulator().getMap(), &logic->getMapManager());
  // A map without obstacles adds none, and a second call adds nothing either.
  logic->buildObs();
  logic->buildObs();
  EXPECT_TRUE(logic->getRvoSimulator().getObstacles().empty());
}

TEST_F(UnitListTest, ListsKeepInsertionOrderAndLeaveScenery) {
  FakeUnit& tree = makeUnit(1, 2101, kUnitClassTree);
  FakeUnit& rock = makeUnit(2, 2201, kUnitClassRock);
  FakeUnit& mineral = makeUnit(3, 1101, kUnitClassMineral);
  FakeUnit& first = makeUnit(10001, 22001, kUnitClassSoldier, self);
  FakeUnit& bullet = makeUnit(10002, 5001, kUnitClassBullet, self);
  FakeUnit& second = makeUnit(10003, 22001, kUnitClassSoldier, enemy);
  logic->setScene(&scene);
  for (FakeUnit* unit : {&tree, &mineral, &rock, &first, &bullet, &second}) logic->addUnit(unit);
  // The soldier is added a second time, now with a tile. The list does not look for duplicates:
  // first appears twice in it, holds 1 + 2 = 3 references, and has its tile moved to the one
  // given.
  logic->addUnit(&first, engine::Vec2(4.5f, 6.0f));

  EXPECT_EQ(logic->getUnits(), (std::vector<LogicUnit*>{&mineral, &first, &second, &first}));
  EXPECT_EQ(logic->getBullets().size(), 1u);
  EXPECT_EQ(tree.references, 1);  // not kept, not retained
  EXPECT_EQ(first.references, 3);
  // Scenery is left out of the lists but still goes through the rest of adding: it learns its
  // logic, is born once and is passed to the scene, which therefore counts 6 + 1 = 7 units.
  EXPECT_EQ(tree.logic, logic.get());
  EXPECT_EQ(tree.borns, 1);
  EXPECT_EQ(first.tile, engine::Vec2(4.5f, 6.0f));
  EXPECT_EQ(scene.count("addUnit"), 7);
}

TEST_F(UnitListTest, UnitsAddedDuringAThinkTickWaitForTheNextOneBulletsDoNot) {
  FakeUnit& spawner = makeUnit(10001, 22001, kUnitClassSoldier, self);
  FakeUnit& newcomer = makeUnit(10002, 22001, kUnitClassSoldier, self);
  FakeUnit& firstBullet = makeUnit(10003, 5001, kUnitClassBullet, self);
  FakeUnit& bounce = makeUnit(10004, 5001, kUnitClassBullet, self);
  logic->addUnit(&spawner);
  logic->addUnit(&firstBullet);
  spawner.onThink = [&](FakeUnit&) {
    // addUnit sets the unit's logic, so a null logic means not added yet. Without this guard each
    // later think of the spawner would add the newcomer again, since the list accepts duplicates.
    if (newcomer.logic == nullptr) logic->addUnit(&newcomer);
  };
  // Actions run once a frame, unlike thinking. If the bounce had to wait for the next frame, it
  // would count 3 steps after four frames instead of 4.
  firstBullet.onActions = [&](FakeUnit&) {
    if (bounce.logic == nullptr) logic->addUnit(&bounce);
  };
  for (int i = 0; i < 4; ++i) logic->runOneFrame();
  EXPECT_TRUE(newcomer.thinkIndices.empty());
  EXPECT_EQ(bounce.actionSteps, 4);  // appended in the first frame, stepped in it
  for (int i = 0; i < 4; ++i) logic->runOneFrame();
  EXPECT_EQ(newcomer.thinkIndices, std::vector<int>{1});
  EXPECT_EQ(spawner.thinkIndices, (std::vector<int>{0, 0}));
}

TEST_F(UnitListTest, BulletsAppendedDuringTheirThinkTickAreWalkedInIt) {
  // Enough bullets appended mid-walk that the list must grow while it is walked.
  std::vector<FakeUnit*> shards;
  for (int i = 0; i < 40; ++i) shards.push_back(&makeUnit(20000 + i, 5001, kUnitClassBullet, self));
  FakeUnit& shell = makeUnit(10001, 5001, kUnitClassBullet, self);
  logic->addUnit(&shell);
  shell.onThink = [&](FakeUnit&) {
    if (shards[0]->logic != nullptr) return;
    for (FakeUnit* shard : shards) logic->addUnit(shard);
  };
  for (int i = 0; i < 4; ++i) logic->runOneFrame();
  ASSERT_EQ(shell.thinkIndices, std::vector<int>{0});
  // The shell sits at index 0, so shard i thinks at i + 1, up to 40 for the last. A walk that
  // fixed its length at the start would leave the shards without an index in this tick.
  for (size_t i = 0; i < shards.size(); ++i) EXPECT_EQ(shards[i]->thinkIndices, std::vector<int>{int(i) + 1});
}

TEST_F(UnitListTest, StartRunsOnceAndHidesHarvesters) {
  logic->setScene(&scene);
  FakeUnit& harvester = makeUnit(10001, unittype::kHarvester, kUnitClassSoldier, self);
  logic->addUnit(&harvester);
  logic->start();
  logic->start();
  EXPECT_TRUE(logic->isStarted());
  EXPECT_FALSE(harvester.visible);
  EXPECT_EQ(scene.count("onRecoverDone"), 1);
  EXPECT_EQ(services.count("scheduleUpdate"), 1);
  EXPECT_EQ(services.count("music sound/battle/backgroundMusic/main0.mp3"), 1);
}

TEST_F(UnitListTest, BattleBeginPutsHarvestersToWorkAndRefineriesOnTheNearestGold) {
  FakeUnit& refinery = makeUnit(10001, unittype::kMineralFactory, kUnitClassBuilding, self);
  refinery.producer = std::make_unique<FakeProducer>();
  // Distances from this refinery: the far gold is 10 away, the crystal 1, and the two remaining
  // golds 3 each. The crystal is nearest but has mineral type 2, so it is passed over, and of the
  // two at 3 the one added first wins.
  refinery.tile = engine::Vec2(10, 10);
  FakeUnit& farGold = makeUnit(10002, 1101, kUnitClassMineral);
  farGold.mineralType = 1;
  farGold.tile = engine::Vec2(20, 10);
  FakeUnit& crystal = makeUnit(10003, 1201, kUnitClassMineral);
  crystal.mineralType = 2;
  crystal.tile = engine::Vec2(11, 10);
  FakeUnit& nearGold = makeUnit(10004, 1102, kUnitClassMineral);
  nearGold.mineralType = 1;
  nearGold.tile = engine::Vec2(10, 13);
  FakeUnit& sameDistance = makeUnit(10005, 1103, kUnitClassMineral);
  sameDistance.mineralType = 1;
  sameDistance.tile = engine::Vec2(13, 10);  // as near as the earlier one: loses
  FakeUnit& own = makeUnit(10006, unittype::kHarvester, kUnitClassSoldier, self);
  FakeUnit& enemyHarvester = makeUnit(10007, unittype::kHarvester, kUnitClassSoldier, enemy);
  FakeUnit& homeless = makeUnit(10008, unittype::kHarvester, kUnitClassSoldier, self);
  FakeUnit& enemyRefinery = makeUnit(10009, unittype::kMineralFactory, kUnitClassBuilding, enemy);
  enemyRefinery.tile = engine::Vec2(19, 10);
  enemyRefinery.producer = std::make_unique<FakeProducer>();
  for (FakeUnit* unit : {&own, &enemyHarvester, &homeless}) unit->harvester = std::make_unique<FakeHarvester>();
  for (FakeUnit* unit : {&refinery, &farGold, &crystal, &nearGold, &sameDistance, &own, &enemyHarvester, &homeless,
                         &enemyRefinery}) {
    logic->addUnit(unit);
  }
  // The homeless harvester's owner has no refinery of its own.
  BattlePlayer* third = makePlayer(11, 1);
  // The new owner is on team 1 like self, who does have a refinery. The harvester staying hidden
  // below shows that an ally's refinery does not count for it.
  homeless.setPlayer(third);
  logic->start();
  logic->runOneFrame();

  EXPECT_EQ(refinery.producer->rallyUnit, &nearGold);
  EXPECT_EQ(enemyRefinery.producer->rallyUnit, &farGold);
  for (FakeUnit* harvester : {&own, &enemyHarvester, &homeless}) {
    EXPECT_EQ(harvester->fightStatus, kFightAttack);
    EXPECT_EQ(harvester->harvester->workStarts, 1);
  }
  EXPECT_TRUE(own.visible);
  EXPECT_FALSE(enemyHarvester.visible);  // open fog two keeps enemy harvesters hidden
  EXPECT_FALSE(homeless.visible);

  logic->setOpenFogTwo(false);
  // start runs its steps just once, so the begin step is called directly to see the effect of the
  // changed fog setting.
  logic->onStart();
  EXPECT_TRUE(enemyHarvester.visible);
}

TEST_F(UnitListTest, PlayerListsFollowThePlayersOrder) {
  BattlePlayer* ally = makePlayer(8, 1);
  BattlePlayer* neutral = makePlayer(0, 0);
  // Player 7 is left out of its own team's list. Players joined as 7, 9, 8, 0, which gives 9
  // before 0 in the list of the others, and a player of team 0 counts as one of them.
  EXPECT_EQ(logic->getPlayerIdList(7, 1, true), (std::vector<int64_t>{8}));
  EXPECT_EQ(logic->getPlayerIdList(7, 1, false), (std::vector<int64_t>{9, 0}));
  std::vector<BattlePlayer*> out;
  logic->getBattlePlayerList(1, true, out);
  // Fills the same vector without clearing it, so the other teams' players follow the ally of the
  // first call.
  logic->getBattlePlayerList(1, false, out);
  EXPECT_EQ(out, (std::vector<BattlePlayer*>{ally, enemy, neutral}));
  EXPECT_EQ(logic->getPlayer(9), enemy);
  EXPECT_EQ(logic->getPlayer(12), nullptr);

  logic->switchPlayer(12);
  EXPECT_EQ(logic->getSelf(), self);
  logic->switchPlayer(9);
  EXPECT_EQ(logic->getSelf(), enemy);
  EXPECT_EQ(logic->getViewedPlayerId(), 9);
  // Players never move in memory, however many join.
  for (int i = 0; i < 40; ++i) makePlayer(100 + i, 3);
  // The tests hold players by raw pointer while more of them join. A container that relocates its
  // elements when it grows would leave those pointers dangling.
  EXPECT_EQ(logic->getPlayer(9), enemy);
}

TEST_F(UnitListTest, DestroyingTheLogicLetsGoOfEveryUnit) {
  FakeUnit& harvester = makeUnit(10001, unittype::kHarvester, kUnitClassSoldier, self);
  harvester.harvester = std::make_unique<FakeHarvester>();
  FakeUnit& barrack = makeUnit(10002, 11003, kUnitClassBuilding, self);
  barrack.producer = std::make_unique<FakeProducer>();
  // Set by hand to something other than null, so that clearing it can be seen after the logic is
  // gone. The lab gets the same kind of start value and keeps it.
  barrack.producer->born = &barrack;
  FakeUnit& lab = makeUnit(10003, 11007, kUnitClassBuilding, self);
  lab.producer = std::make_unique<FakeProducer>();
  lab.producer->born = &lab;
  FakeUnit& bullet = makeUnit(10004, 5001, kUnitClassBullet, self);
  for (FakeUnit* unit : {&harvester, &barrack, &lab, &bullet}) logic->addUnit(unit);
  logic.reset();
  EXPECT_TRUE(harvester.harvester->freed);
  EXPECT_EQ(barrack.producer->born, nullptr);
  EXPECT_EQ(lab.producer->born, &lab);  // only the production buildings and the refinery
  for (FakeUnit* unit : {&harvester, &barrack, &lab, &bullet}) EXPECT_EQ(unit->references, 1);
}

}  // namespace
}  // namespace logictest
