// Player state: resources and income, population limit with overflow, events
// for the viewed player only, the idle check, battling-tile notices and the
// statistics behind the battle report.
#include <gtest/gtest.h>

#include <cstdint>

#include "LogicTestKit.h"

using namespace logictest;

namespace {

// Players 7 and 9 stand on opposing teams, with 7 as the viewed one. Values and populations in the
// tests come from the unit rows added here.
class BattlePlayerTest : public LogicFixture {
 protected:
  BattlePlayerTest() {
    tables.addUnit(1001, 100, 0, 1);   // soldier: value 100, population 1
    tables.addUnit(1002, 200, 50, 2);  // soldier: value 250, population 2
    // Building rows: a value is the sum of the two cost columns, so 11010 is worth 1000 + 0 and
    // 11003 is worth 300 + 100 = 400; neither takes population.
    tables.addUnit(11010, 1000, 0, 0);
    tables.addUnit(11003, 300, 100, 0);
    self = makePlayer(7, 1);
    enemy = makePlayer(9, 2);
    logic->setSelf(self);
  }

  BattlePlayer* self = nullptr;
  BattlePlayer* enemy = nullptr;
};

TEST_F(BattlePlayerTest, ThePopulationLimitIsCappedAndTheOverflowKept) {
  struct Step {
    int add;
    int max;
    int overflow;
  };
  // Limit 200: start at 190, +20 overflows by 10; -15 takes the overflow first.
  const Step steps[] = {{190, 190, 0}, {20, 200, 10}, {-15, 195, 0}, {10, 200, 5}, {-5, 200, 0}, {-200, 0, 0}};
  // One player goes through all the steps, so each row builds on the one before: 195 + 10 gives
  // 200 with 5 over, the next -5 uses up just that 5, and -200 then brings the maximum to 0.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.add);
    self->addPopulationMax(step.add);
    EXPECT_EQ(self->getPopulationMax(), step.max);
    EXPECT_EQ(self->getPopulationOverflow(), step.overflow);
  }
  EXPECT_EQ(self->getPopulationMaxLimit(), 200);
}

// Amounts that start in messages from outside never wrap a counter: sums are
// held at the ends of the int32 range.
TEST_F(BattlePlayerTest, CountersSaturateInsteadOfWrapping) {
  BattlePlayer player;
  player.addGold(INT32_MAX - 5, false);
  player.addGold(100, false);
  player.addCrystal(INT32_MIN + 5, true);
  player.addCrystal(-100, true);
  player.addPopulation(INT32_MAX);
  player.addPopulation(INT32_MAX);
  EXPECT_EQ(player.getGold(), INT32_MAX);
  EXPECT_EQ(player.getCountObtainedGold(), INT32_MAX);
  EXPECT_EQ(player.getCrystal(), INT32_MIN);
  EXPECT_EQ(player.getPopulation(), INT32_MAX);
  // Nearly all of the first amount becomes overflow, so the second add puts the sum of maximum and
  // overflow past int32 as well; the maximum must still stop at its limit.
  player.addPopulationMax(INT32_MAX);
  player.addPopulationMax(INT32_MAX);
  EXPECT_EQ(player.getPopulationMax(), player.getPopulationMaxLimit());
}

TEST_F(BattlePlayerTest, OnlyPositiveIncomeIsCounted) {
  struct Case {
    bool crystal;
    int n;
    bool notIncome;
    int counted;
  };
  const Case cases[] = {{false, -300, false, 0}, {false, 300, true, 0}, {false, 300, false, 300},
                        {true, 50, false, 50},   {true, 50, true, 0},   {true, -50, false, 0}};
  for (const Case& c : cases) {
    // A fresh player for each case, so the balance equals the case's amount, negative ones
    // included, while the count shows what this one call added.
    BattlePlayer player;
    c.crystal ? player.addCrystal(c.n, c.notIncome) : player.addGold(c.n, c.notIncome);
    EXPECT_EQ(c.crystal ? player.getCrystal() : player.getGold(), c.n);
    // Gold and crystal share this one count: 50 crystals of income read as 50 here.
    EXPECT_EQ(player.getCountObtainedGold(), c.counted);
  }
}

TEST_F(BattlePlayerTest, EventsReachTheScreensOnlyForTheViewedPlayerOutsideACatchUp) {
  self->addGold(10, false);
  self->addPopulation(1);
  enemy->addGold(10, false);
  enemy->addPopulationMax(5);
  EXPECT_EQ(services.events, (std::vector<std::string>{"event_battle_money", "event_battle_population"}));

  services.events.clear();
  // The server clock jumps to 5025 ms while the battle has run no frame; after one frame of 25 ms
  // it is still 5000 ms behind, which puts the logic into catching up.
  logic->setServerTime(25 + 5000);
  logic->runOneFrame();
  ASSERT_TRUE(logic->isRecovering());
  self->addCrystal(10, false);
  self->addPopulationMax(1);
  EXPECT_TRUE(services.events.empty());
  EXPECT_EQ(self->getCrystal(), 10);  // the state changes all the same
}

TEST_F(BattlePlayerTest, IdleAfterThreeMinutesWithoutAction) {
  BattleMessage order = command(kActionMove, 1, 200000, 7);
  self->checkDaze(order);
  EXPECT_TRUE(self->isDaze());  // first action 200 s in

  BattlePlayer* active = makePlayer(11, 1);
  // The gaps between these are exactly 180000 ms, which is still allowed here; only a longer one
  // makes the player idle, as the 180001 ms up to the last command do.
  for (const int32_t time : {100000, 280000, 460000}) {
    active->checkDaze(command(kActionMove, 1, time, 11));
  }
  active->checkDaze(command(kActionFrameEnd, 2, 900000, 11));  // no action
  active->checkDaze(command(kActionMove, 3, 900000, 7));       // someone else's
  EXPECT_FALSE(active->isDaze());
  EXPECT_EQ(active->getLastActionTime(), 460000);
  active->checkDaze(command(kActionMove, 4, 640001, 11));
  EXPECT_TRUE(active->isDaze());
}

TEST_F(BattlePlayerTest, APlayerWithoutAnyCommandIsIdleFromThreeMinutesOn) {
  logic->setServerTime(200000);
  // Frames last 25 ms, so this stops one frame short of 180000. Without any command the player is
  // idle at exactly 180000, whereas a command that comes exactly 180000 after the last one is
  // still in time.
  runUntil(179975);
  EXPECT_FALSE(enemy->isDaze());
  logic->runOneFrame();
  EXPECT_TRUE(enemy->isDaze());
  EXPECT_TRUE(enemy->getDazed());
}

TEST_F(BattlePlayerTest, BattlingTilesAnnounceNewPlacesAndRepeatEveryFiveSeconds) {
  // On the viewed player's team but not the viewed player: notices go out for teammates too.
  BattlePlayer* ally = makePlayer(12, 1);
  ally->setBattlingTile(engine::Vec2(100, 100));
  ally->setBattlingTile(engine::Vec2(130, 100));  // 30 away: same place
  ASSERT_EQ(services.notices.size(), 1u);
  EXPECT_EQ(services.notices[0].at("nt"), "4");
  EXPECT_EQ(services.notices[0].at("tileX"), "100");
  // A hit is compared with the places already held by distance: 30 merges into the first, 50.7
  // opens another. The notice carries the whole part of the coordinate, 150.
  ally->setBattlingTile(engine::Vec2(150.7f, 100));  // 50.7 away: a second place
  ASSERT_EQ(services.notices.size(), 2u);
  EXPECT_EQ(services.notices[1].at("tileX"), "150");
  EXPECT_EQ(ally->getBattlingTile().size(), 2u);

  // A new entry's cooldown starts at 0: the next tick announces both again.
  ally->battleUpdate(100);
  ASSERT_EQ(services.notices.size(), 4u);
  EXPECT_EQ(services.notices[2].at("nt"), "5");
  // About three seconds without hits (float steps of 0.1 s leave a sliver after
  // thirty): both expire silently.
  for (int i = 0; i < 30; ++i) ally->battleUpdate(100);
  // The 31 updates make 3.1 s, less than the five seconds between repeats, so no repeat is due and
  // the expiry itself must add no notice.
  EXPECT_EQ(services.notices.size(), 4u);
  EXPECT_TRUE(ally->getBattlingTile().empty());

  enemy->setBattlingTile(engine::Vec2(5, 5));  // another team: kept, not announced
  EXPECT_EQ(services.notices.size(), 4u);
  EXPECT_EQ(enemy->getBattlingTile().size(), 1u);
}

TEST_F(BattlePlayerTest, KillsLossesAndTrainingFeedTheStatistics) {
  FakeUnit& rifle = makeUnit(10001, 1001, kUnitClassSoldier, self);
  FakeUnit& tank = makeUnit(10002, 1002, kUnitClassSoldier, self);
  FakeUnit& enemyRifle = makeUnit(10003, 1001, kUnitClassSoldier, enemy);
  FakeUnit& enemyBase = makeUnit(10004, 11010, kUnitClassBuilding, enemy);
  FakeUnit& tower = makeUnit(10005, 11003, kUnitClassBuilding, self);

  self->recordTrainCount(&rifle, 2, false);
  self->recordTrainCount(&tank, 1, true);  // a starting unit costs nothing
  self->recordTrainCount(&tower, 1, false);
  self->recordKillCount(&rifle, &enemyRifle, 1);
  self->recordKillCount(&rifle, &enemyRifle, 1);
  self->recordKillCount(&tank, &enemyBase, 1);
  self->recordKillCount(&tower, &enemyRifle, 1);  // a building kill: no soldier record gains
  self->recordLossCount(&rifle, 1);
  self->recordLossCount(&tower, 1);

  EXPECT_EQ(self->getTrainedValue(), 200);
  EXPECT_EQ(self->getBuiltValue(), 400);
  // Three kills of a type worth 100, the tower's among them, since the totals do not ask who
  // killed.
  EXPECT_EQ(self->getKilledSoldierValue(), 300);
  EXPECT_EQ(self->getKilledBuildingValue(), 1000);
  EXPECT_EQ(self->getLostSoldierValue(), 100);
  EXPECT_EQ(self->getLostBuildingValue(), 400);
  EXPECT_EQ(self->getTotalKillCount(), 3);
  EXPECT_EQ(self->getTotalKillBuildCount(), 1);
  EXPECT_EQ(self->getTotalLossCount(), 1);
  EXPECT_EQ(self->getKillUnitCount(1001), 3);
  EXPECT_EQ(self->getKillUnitCount(11010), 1);
  EXPECT_EQ(self->getKillUnitCount(4242), 0);
  EXPECT_EQ(self->getSurviveUnitCount(1001), 1);
  EXPECT_EQ(self->getSurviveUnitCount(11003), 0);
  EXPECT_EQ(self->getTotalKillPopulationCount(), 3);
  EXPECT_EQ(self->getTotalLossPopulationCount(), 1);

  const BattlePlayer::SoldierRecord& rifles = self->getSoldierStatistics().at(1001);
  EXPECT_EQ(rifles.trained, 2);
  EXPECT_EQ(rifles.kills, 2);
  EXPECT_EQ(rifles.losses, 1);
  // A kill of a building counts for the soldier's record, though the kill details below leave it
  // out.
  EXPECT_EQ(self->getSoldierStatistics().at(1002).kills, 1);
  const auto& pairs = self->getKillDetails().at(1001);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].victimType, 1001);
  EXPECT_EQ(pairs[0].count, 2);
  EXPECT_EQ(self->getKillDetails().count(1002), 0u);  // killed a building, not a soldier

  // Levels are kept by unit id. Both calls name 10005, so an accepted second one would turn the 3
  // into a 4.
  self->recordBuildingLevel(10005, 11003, 3);
  self->recordBuildingLevel(10005, 20001, 4);  // not a building type: ignored
  EXPECT_EQ(self->getBuildingStatistics().at(10005).level, 3);
}

TEST_F(BattlePlayerTest, OwnershipQueriesLookAtLiveUnitsOfThePlayer) {
  FakeUnit& building = makeUnit(10001, 11003, kUnitClassBuilding, self);
  building.building = std::make_unique<FakeBuilding>();
  // The second argument of hasUnit asks for a finished building: the site passes with false and
  // fails with true.
  building.building->underConstruction = true;
  FakeUnit& deadSoldier = makeUnit(10002, 1001, kUnitClassSoldier, self);
  deadSoldier.hp = 0;
  logic->addUnit(&building);
  logic->addUnit(&deadSoldier);
  EXPECT_TRUE(self->hasUnit(11003, false));
  EXPECT_FALSE(self->hasUnit(11003, true));
  EXPECT_FALSE(self->hasUnit(1001, false));
  EXPECT_FALSE(enemy->hasUnit(11003, false));
  EXPECT_TRUE(self->isBattleSelf());
  EXPECT_FALSE(enemy->isBattleSelf());

  const int32_t types[] = {1001, 0, -4, 1002};
  self->setSelectUnitType(types, 4);
  EXPECT_EQ(self->getSelectUnitType(), (std::vector<int32_t>{1001, 1002}));
}

TEST_F(BattlePlayerTest, DestroyedBuildingsAreRemembered) {
  self->recordDieUnit({10001, 11003, 9, 45000, 0});
  EXPECT_TRUE(self->checkRecordDieUnit(10001, 45000));
  // The time is part of the lookup: the same id 100 ms later finds nothing.
  EXPECT_FALSE(self->checkRecordDieUnit(10001, 45100));
  self->reset();
  EXPECT_FALSE(self->checkRecordDieUnit(10001, 45000));
  EXPECT_EQ(self->getHeadId(), 1);
}

}  // namespace

namespace {

TEST_F(BattlePlayerTest, TechnologiesCountOncePerSeriesAndReachTheOwnersUnits) {
  // Columns: technology, unit type, effect value. A value of 0 is still a row: it counts for the
  // type and is handed to its units.
  tables.addTechnologyEffect(1201, 22001, 50);
  tables.addTechnologyEffect(1201, 22002, 0);
  tables.addTechnologyEffect(1205, 22001, 80);
  tables.addTechnologyEffect(1301, 22001, 0);
  tables.addTechnologyEffect(1201, 22001, 999);  // a second row of a pair never applies
  FakeUnit& tank = makeUnit(10001, 22001, kUnitClassSoldier, self);
  FakeUnit& other = makeUnit(10002, 22002, kUnitClassSoldier, self);
  FakeUnit& enemyTank = makeUnit(10003, 22001, kUnitClassSoldier, enemy);
  for (FakeUnit* unit : {&tank, &other, &enemyTank}) logic->addUnit(unit);

  CFGTechnology first;
  first.id = 1201;
  CFGTechnology sameSeries;
  sameSeries.id = 1205;
  CFGTechnology another;
  another.id = 1301;
  self->techUpgradeSuc(&first);
  // 1205 belongs to the series of 1201, so 22001 stays at one counted technology; 1301 opens
  // another series and raises it to two.
  self->techUpgradeSuc(&sameSeries);
  EXPECT_EQ(self->getTechNumByUnitType(22001), 1);
  EXPECT_EQ(self->getTechNumByUnitType(22002), 1);
  self->techUpgradeSuc(&another);
  EXPECT_EQ(self->getTechNumByUnitType(22001), 2);
  EXPECT_EQ(self->getTechNumByUnitType(23001), 0);
  EXPECT_TRUE(self->hasTechnology(1205));
  EXPECT_FALSE(enemy->hasTechnology(1205));

  // Each research reaches the owner's units with its own row only.
  EXPECT_EQ(tank.technologyEffects, (std::vector<std::pair<int32_t, int32_t>>{{1201, 50}, {1205, 80}, {1301, 0}}));
  EXPECT_EQ(other.technologyEffects, (std::vector<std::pair<int32_t, int32_t>>{{1201, 0}}));
  EXPECT_TRUE(enemyTank.technologyEffects.empty());

  // A unit born later gets every researched technology at once.
  FakeUnit& newcomer = makeUnit(10004, 22001, kUnitClassSoldier, self);
  // The newcomer is not added to the logic; this call alone hands it 1201, 1205 and 1301, in place
  // of the earlier research calls.
  self->initUnitTechnology(&newcomer, 0);
  EXPECT_EQ(newcomer.technologyEffects.size(), 3u);
}

TEST_F(BattlePlayerTest, PrerequisitesOfTheMenus) {
  tables.addUnit(11004, 100, 0, 0).needId = 11003;
  tables.addUnit(11005, 100, 0, 0);
  FakeUnit& barrack = makeUnit(10001, 11003, kUnitClassBuilding, self);
  barrack.building = std::make_unique<FakeBuilding>();
  barrack.building->underConstruction = true;
  logic->addUnit(&barrack);
  CFGTechnology known;
  known.id = 1201;
  self->techUpgradeSuc(&known);

  // Kind 1 asks for a finished building of the type itself, kind 2 for the one named by needId in
  // the type's row, kind 0 for a technology. Technology id 0 asks for nothing, and with condition
  // 2 the missing 1202 is no obstacle, while condition 3 demands it.
  const struct {
    int kind;
    int32_t id;
    int condition;
    bool expected;
  } cases[] = {
      {1, 11003, 1, false},  // the barrack is not finished
      {2, 11004, 1, false},  // the factory needs a finished barrack
      {2, 11005, 1, true},   // no prerequisite
      {2, 19999, 1, true},   // no row
      {0, 1201, 3, true},    {0, 1202, 3, false}, {0, 0, 3, true}, {0, 1202, 2, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(self->checkPrev(c.kind, c.id, c.condition), c.expected) << c.kind << " " << c.id << " " << c.condition;
  }
  // Only this flag changes between the refusal of 11004 above and the approval below, so the
  // answer must follow the building's present state.
  barrack.building->underConstruction = false;
  EXPECT_TRUE(self->checkPrev(2, 11004, 1));
}

}  // namespace

namespace {

struct PlanNode : engine::Object {};

TEST_F(BattlePlayerTest, BuildingPlansAreHeldByEveryCopyAndLetGoByDestory) {
  PlanNode* plan = new PlanNode();  // one reference: this test's
  self->addBuildingPlan(plan);
  self->addBuildingPlan(nullptr);
  EXPECT_EQ(plan->getReferenceCount(), 2);
  {
    // The copy takes its own reference and its destructor gives it back at the end of the block;
    // without the extra one, two players would release the same plan.
    BattlePlayer copy(*self);
    EXPECT_EQ(plan->getReferenceCount(), 3);
    EXPECT_EQ(copy.getBuildingPlanCount(), 1u);
  }
  EXPECT_EQ(plan->getReferenceCount(), 2);
  self->destory();
  EXPECT_EQ(self->getBuildingPlanCount(), 0u);
  EXPECT_EQ(plan->getReferenceCount(), 1);
  plan->release();
}

}  // namespace

namespace {

TEST_F(BattlePlayerTest, UpgradesOfTheUnitsTypeAreHandedOverInOrder) {
  const auto upgrade = [](int32_t type, float speed) {
    BattlePlayer::UnitUpgrade entry;
    entry.type = type;
    entry.effect.moveSpeed = speed;
    return entry;
  };
  // The entry for 22002 lies between the two for 22001, which shows that other types are skipped
  // and the list's order is kept: 0.1, then 0.25.
  self->getUpgrades() = {upgrade(22001, 0.1f), upgrade(22002, 0.5f), upgrade(22001, 0.25f)};
  FakeUnit& tank = makeUnit(10001, 22001, kUnitClassSoldier, self);
  FakeUnit& plane = makeUnit(10002, 23001, kUnitClassSoldier, self);
  self->initUnitUpgrade(&tank);
  self->initUnitUpgrade(&plane);
  EXPECT_EQ(tank.upgradeSpeeds, (std::vector<float>{0.1f, 0.25f}));
  EXPECT_TRUE(plane.upgradeSpeeds.empty());
  EXPECT_TRUE(self->bringUnit(22002));
  // Type 0 is accepted although no entry has it; the other types here need an entry in the
  // player's own list.
  EXPECT_TRUE(self->bringUnit(0));
  EXPECT_FALSE(self->bringUnit(23001));
  EXPECT_FALSE(enemy->bringUnit(22001));
}

}  // namespace
