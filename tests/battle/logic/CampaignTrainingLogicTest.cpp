// The campaign and training-camp battles: the stage's end tests and upgrade
// list, the training armies' rings and end test, the start delays, the
// deferred campaign start and the novice mode fixed at the start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LogicTestKit.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/logic/CampaignBattleLogic.h"
#include "battle/logic/RecordingSendSink.h"
#include "battle/logic/TrainingCampBattleLogic.h"
#include "battle/map/MapManager.h"
#include "foundation/CFGPve.h"
#include "support/LogCapture.h"

using namespace logictest;

namespace {

constexpr int64_t kOwnId = 7;
constexpr int64_t kEnemyId = 9;
constexpr int32_t kRifleman = 21001;
constexpr int32_t kTank = 22001;
constexpr int32_t kBarrack = 11003;
constexpr int32_t kRefinery = 11010;
constexpr int32_t kEngineer = 21020;
constexpr int32_t kSpy = 21021;

// A unit the test places: kind, and whether it is a site not yet begun.
struct Placed {
  int32_t type;
  int32_t unitClass;
  bool beforeBuildStart = false;
};

const Placed kSoldier{kRifleman, kUnitClassSoldier};
const Placed kBuilding{kBarrack, kUnitClassBuilding};
const Placed kSite{kBarrack, kUnitClassBuilding, true};
const Placed kOwnRefinery{kRefinery, kUnitClassBuilding};
const Placed kRefinerySite{kRefinery, kUnitClassBuilding, true};
const Placed kEngineerUnit{kEngineer, kUnitClassSoldier};
const Placed kSpyUnit{kSpy, kUnitClassSoldier};

// Runs a kind of battle logic in place of the fixture's plain one. A test calls useLogic before it
// places units, because own and enemy are null until then.
class KindLogicTest : public LogicFixture {
 protected:
  // Swaps in a new logic and brings services, sink, players and units back to a start state, so
  // that loops can call it once per case. The returned reference, like own, enemy and earlier
  // units, is good only until the next call.
  template <class Logic>
  Logic& useLogic() {
    auto made = std::make_unique<Logic>();
    Logic& kind = *made;
    logic = std::move(made);
    services.install(*logic);
    logic->setSendSink(&sink);
    logic->setServerTime(1000000);
    // The ids that place hands out start again at 10001, as they are derived from the size of this
    // list. The old logic is already gone at this point, destroyed by the assignment above.
    units.clear();
    sink.clear();
    own = makePlayer(kOwnId, 1);
    enemy = makePlayer(kEnemyId, 2);
    logic->setSelf(own);
    return kind;
  }
  FakeUnit& place(const Placed& what, BattlePlayer* owner) {
    FakeUnit& unit = makeUnit(10001 + static_cast<int32_t>(units.size()), what.type, what.unitClass, owner);
    unit.beforeBuildStart = what.beforeBuildStart;
    logic->addUnit(&unit);
    return unit;
  }
  // Runs to the next think tick after `time`.
  void runTick(int32_t time) { runUntil(time); }

  RecordingSendSink sink;
  BattlePlayer* own = nullptr;
  BattlePlayer* enemy = nullptr;
  // useLogic does not reset the stage, so fields set for one case stay for the next; a test has to
  // set those its outcome rests on.
  CFGPve stage;
};

std::string hex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (const uint8_t byte : bytes) {
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

TEST_F(KindLogicTest, TheCampaignEndsByItsWinAndLoseTypes) {
  struct Case {
    const char* name;
    int32_t winType;
    int32_t loseType;
    std::vector<Placed> ownUnits;
    std::vector<Placed> enemyUnits;
    bool ends;
    int32_t winner;
  };
  // In the names, holding on means keeping the battle open. Type 0 switches a test off, so the
  // lose cases are not won although the enemy has no units. Sites not yet begun count for neither
  // side. In the last case both tests are met, as neither team has a soldier, and the win is
  // taken: winner 1, not 2.
  const std::vector<Case> cases = {
      {"win 1: an enemy building holds on", 1, 0, {}, {kBuilding}, false, 0},
      {"win 1: only a site is left", 1, 0, {}, {kSite, kSoldier}, true, 1},
      {"win 2: an enemy soldier holds on", 2, 0, {}, {kSoldier}, false, 0},
      {"win 2: buildings do not hold on", 2, 0, {}, {kBuilding}, true, 1},
      {"win 3: the refinery holds on", 3, 0, {}, {kOwnRefinery}, false, 0},
      {"win 3: a barrack does not", 3, 0, {}, {kBuilding, kRefinerySite}, true, 1},
      {"win 4: a spy holds on", 4, 0, {}, {kSpyUnit}, false, 0},
      {"win 4: other soldiers do not", 4, 0, {}, {kSoldier, kEngineerUnit}, true, 1},
      {"win 5: a building holds on", 5, 0, {}, {kBuilding}, false, 0},
      {"win 5: a soldier holds on", 5, 0, {}, {kSoldier}, false, 0},
      {"win 5: only a site is left", 5, 0, {}, {kSite}, true, 1},
      {"win 6 never wins", 6, 0, {}, {}, false, 0},
      {"lose 1: an own building holds on", 0, 1, {kBuilding}, {}, false, 0},
      {"lose 1: only soldiers", 0, 1, {kSoldier}, {}, true, 2},
      {"lose 2: an own soldier holds on", 0, 2, {kSoldier}, {}, false, 0},
      {"lose 2: only buildings", 0, 2, {kBuilding}, {}, true, 2},
      {"lose 3: the refinery holds on", 0, 3, {kOwnRefinery}, {}, false, 0},
      {"lose 3: only its site", 0, 3, {kRefinerySite, kBuilding}, {}, true, 2},
      {"lose 4: an engineer holds on", 0, 4, {kEngineerUnit}, {}, false, 0},
      {"lose 4: a spy does not", 0, 4, {kSpyUnit}, {}, true, 2},
      {"lose 5: a spy holds on", 0, 5, {kSpyUnit}, {}, false, 0},
      {"lose 5: an engineer does not", 0, 5, {kEngineerUnit}, {}, true, 2},
      {"lose 0 never loses", 0, 0, {}, {}, false, 0},
      {"a win comes before a loss", 2, 2, {}, {}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CampaignBattleLogic& campaign = useLogic<CampaignBattleLogic>();
    stage.winType = c.winType;
    stage.loseType = c.loseType;
    campaign.setPveConfig(&stage);
    for (const Placed& what : c.ownUnits) place(what, own);
    for (const Placed& what : c.enemyUnits) place(what, enemy);
    runTick(100);
    EXPECT_EQ(logic->isEnded(), c.ends);
    EXPECT_EQ(logic->getWinnerTeam(), c.winner);
    if (c.ends) {
      ASSERT_FALSE(sink.sent().empty());
      EXPECT_EQ(hex(sink.sent()[0]), c.winner == 1 ? "871101000100" : "871101000200");
    } else {
      EXPECT_TRUE(sink.sent().empty());
    }
  }
}

TEST_F(KindLogicTest, ACampaignWithoutItsStageNeverEnds) {
  useLogic<CampaignBattleLogic>();
  // Three think ticks with no units on either side, a state that ends the battle at the first tick
  // under win type 2.
  runTick(300);
  EXPECT_FALSE(logic->isEnded());
}

TEST_F(KindLogicTest, WinType2IsWonInTheFrameTheLastEnemySoldierDies) {
  CampaignBattleLogic& campaign = useLogic<CampaignBattleLogic>();
  stage.winType = 2;
  stage.loseType = 1;
  campaign.setPveConfig(&stage);
  // The own building keeps lose type 1 unmet, and the enemy building does not stop win type 2, so
  // the soldier alone decides.
  place(kBuilding, own);
  place(kBuilding, enemy);
  FakeUnit& last = place(kSoldier, enemy);
  // The soldier dies while the units think, at 500 ms. The end test has to come after that in the
  // same frame, or the clock would stand at a later time than 500 when the battle ends.
  last.onThink = [this](FakeUnit& self) {
    if (logic->getBattleTime() == 500) self.hp = 0;
  };
  runTick(400);
  EXPECT_FALSE(logic->isEnded());
  runTick(1000);
  EXPECT_TRUE(logic->isEnded());
  EXPECT_EQ(logic->getBattleTime(), 500);
  EXPECT_EQ(logic->getWinnerTeam(), 1);
}

TEST_F(KindLogicTest, TheLoserIsJudgedByThePlayerFixedAtTheStartNotTheViewedOne) {
  CampaignBattleLogic& campaign = useLogic<CampaignBattleLogic>();
  stage.winType = 0;
  stage.loseType = 4;
  campaign.setPveConfig(&stage);
  FakeUnit& engineer = place(kEngineerUnit, own);
  place(kEngineerUnit, enemy);
  runTick(100);
  logic->switchPlayer(kEnemyId);  // a viewer changes sides
  engineer.hp = 0;
  // The enemy's engineer is still alive. Judged by the viewed player, lose type 4 would not be met
  // and the battle would go on; judged by own it is lost to team 2.
  runTick(300);
  EXPECT_TRUE(logic->isEnded());
  EXPECT_EQ(logic->getWinnerTeam(), 2);
}

TEST_F(KindLogicTest, TheStageUnitTypesReplaceTheUpgradeList) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<int32_t> types;
    size_t logLines;
  };
  const std::vector<Case> cases = {
      {"an empty text keeps the list", "", {kBarrack}, 0},
      {"two types, in order", "[21001,22001]", {kRifleman, kTank}, 0},
      {"an empty array empties it", "[]", {}, 0},
      {"a broken text keeps the list", "[[[", {kBarrack}, 1},
      {"not an array", "{\"a\":1}", {kBarrack}, 1},
      {"an entry that is no integer", "[21001,\"x\"]", {kBarrack}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CampaignBattleLogic& campaign = useLogic<CampaignBattleLogic>();
    stage.unitTypes = c.text;
    campaign.setPveConfig(&stage);
    BattlePlayer::UnitUpgrade kept;
    kept.type = kBarrack;
    kept.effect.moveSpeed = 0.5f;
    // Stands for a list already received before the start. Its speed of 0.5 tells it from the
    // entries made from the stage's text, which carry a speed of 0.
    own->getUpgrades().push_back(kept);
    const testsupport::LogCapture log;
    runTick(100);
    std::vector<int32_t> types;
    for (const BattlePlayer::UnitUpgrade& entry : own->getUpgrades()) {
      types.push_back(entry.type);
      if (entry.type != kBarrack) {
        EXPECT_EQ(entry.effect.moveSpeed, 0.0f);
      }
    }
    // The text is taken whole or not at all: in the last case the valid 21001 must not replace the
    // list on its own.
    EXPECT_EQ(types, c.types);
    EXPECT_EQ(log.count("kept from the start message"), c.logLines);
    EXPECT_TRUE(enemy->getUpgrades().empty());
  }
}

// Times in ms. They explain the run times here: a campaign is judged from 100 on, while training
// tests that run the clock have to go past 4500.
TEST_F(KindLogicTest, EachKindHasItsStartDelay) {
  EXPECT_EQ(BattleLogic().getStartDelay(), 8500);
  EXPECT_EQ(CampaignBattleLogic().getStartDelay(), 0);
  EXPECT_EQ(TrainingCampBattleLogic().getStartDelay(), 4500);
}

TEST_F(KindLogicTest, TheCampaignBeginsItsNormalStartAtTheNextThinkTick) {
  for (const bool scripted : {false, true}) {
    SCOPED_TRACE(scripted ? "scripted" : "called");
    CampaignBattleLogic& campaign = useLogic<CampaignBattleLogic>();
    FakeUnit& harvester = place({unittype::kHarvester, kUnitClassSoldier}, own);
    harvester.harvester = std::make_unique<FakeHarvester>();
    if (scripted) campaign.setScriptedStartTime(200);
    runUntil(150);
    EXPECT_EQ(harvester.harvester->workStarts, 0);  // the start gate alone does not start the work
    const uint64_t before = BattleStateHash::compute(*logic);
    if (!scripted) campaign.battleStart();
    EXPECT_EQ(harvester.harvester->workStarts, 0);  // never from the call itself
    // The call leaves a mark in the hashed state although no work has begun, since a pending start
    // changes what the next tick does. In the scripted pass nothing is called, so the hash must
    // stay equal.
    EXPECT_EQ(BattleStateHash::compute(*logic) != before, !scripted);
    runUntil(200);
    EXPECT_EQ(harvester.harvester->workStarts, 1);
    EXPECT_TRUE(campaign.getIsBattleStart());
    // A second start after the first must not begin the work again: the count is still 1 two ticks
    // later.
    campaign.battleStart();
    runUntil(400);
    EXPECT_EQ(harvester.harvester->workStarts, 1);
  }
}

TEST_F(KindLogicTest, TheNoviceModeIsFixedWhenTheBattleStarts) {
  class NoviceServices : public BattleLogicServices {
   public:
    bool isNoviceSpecial() const override { return on; }
    bool on = true;
  } novice;
  BattleLogic battle;
  const uint64_t plain = BattleStateHash::compute(battle);
  battle.setServices(&novice);
  battle.start();
  novice.on = false;
  EXPECT_TRUE(battle.isNoviceSpecial());
  // The mode is part of the hash. Starting alone does not move it: the last check finds a started
  // battle without the mode equal to a new one.
  EXPECT_NE(BattleStateHash::compute(battle), plain);
  BattleLogic chosen;
  chosen.setNoviceSpecial(false);
  chosen.setServices(&novice);
  novice.on = true;
  chosen.start();
  EXPECT_FALSE(chosen.isNoviceSpecial());  // the builder's choice holds
  EXPECT_EQ(BattleStateHash::compute(chosen), BattleStateHash::compute(BattleLogic()));
}

// Helpers for armies that begin on one tile and are spread around their first unit. Distances are
// compared in points, because the ring's 35 is a length in points, not tiles.
class TrainingRingTest : public KindLogicTest {
 protected:
  // The offsets from the anchor's point of each unit after the placement.
  std::vector<engine::Vec2> offsets(const std::vector<FakeUnit*>& army, const engine::Vec2& anchorTile) const {
    const MapManager& map = logic->getMapManager();
    const engine::Vec2 anchor = map.tileToPoint(anchorTile);
    std::vector<engine::Vec2> out;
    for (const FakeUnit* unit : army) {
      const engine::Vec2 point = map.tileToPoint(unit->tile);
      out.emplace_back(point.x - anchor.x, point.y - anchor.y);
    }
    return out;
  }
  std::vector<FakeUnit*> army(int count, int32_t type, BattlePlayer* owner, const engine::Vec2& tile) {
    std::vector<FakeUnit*> out;
    for (int i = 0; i < count; ++i) {
      FakeUnit& unit = place({type, kUnitClassSoldier}, owner);
      unit.tile = tile;
      out.push_back(&unit);
    }
    return out;
  }
};

// The tolerance covers rounding on the way through tiles and back to points. A size mismatch ends
// this function only, before an index could run past the shorter list.
void expectNear(const std::vector<engine::Vec2>& got, const std::vector<engine::Vec2>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE("place " + std::to_string(i));
    EXPECT_NEAR(got[i].x, want[i].x, 0.01f);
    EXPECT_NEAR(got[i].y, want[i].y, 0.01f);
  }
}

TEST_F(TrainingRingTest, SevenInfantrySoldiersStandOnTheFirstSquareRing) {
  useLogic<TrainingCampBattleLogic>();
  tables.addUnit(kRifleman, 100, 0, 1).blockWidth = 1;
  tables.addUnit(kTank, 300, 50, 2).blockWidth = 1;
  const engine::Vec2 ownTile(20.5f, 30.5f);
  const std::vector<FakeUnit*> infantry = army(7, kRifleman, own, ownTile);
  const std::vector<FakeUnit*> vehicles = army(7, kTank, enemy, engine::Vec2(40.5f, 30.5f));
  infantry[0]->tile = ownTile;
  auto& training = static_cast<TrainingCampBattleLogic&>(*logic);
  training.initSoldierPosition();
  // The first soldier keeps the anchor and the other six take places of a square with half side
  // 35, from the left side round. Eight places fit, so (0, -35) and (-35, -35) stay empty.
  expectNear(offsets(infantry, ownTile),
             {{0, 0}, {-35, 0}, {-35, 35}, {0, 35}, {35, 35}, {35, 0}, {35, -35}});
  // Vehicles: six on a circle of radius 35, the first straight below.
  const std::vector<engine::Vec2> round = offsets(vehicles, engine::Vec2(40.5f, 30.5f));
  ASSERT_EQ(round.size(), 7u);
  EXPECT_NEAR(round[1].x, 0.0f, 0.01f);
  EXPECT_NEAR(round[1].y, -35.0f, 0.01f);
  for (size_t i = 1; i < round.size(); ++i) {
    EXPECT_NEAR(std::hypot(round[i].x, round[i].y), 35.0f, 0.01f);
  }
  // The units on the circle are 60 degrees apart: from 270 the second goes to 210, which gives x =
  // -35 * 0.866 = -30.3 and y = -17.5.
  EXPECT_NEAR(round[2].x, -35.0f * std::sqrt(3.0f) / 2.0f, 0.01f);  // 210 degrees
  EXPECT_NEAR(round[2].y, -17.5f, 0.01f);
  EXPECT_EQ(training.getPlayerUnitType(), kRifleman);
  EXPECT_EQ(training.getEnemyUnitType(), kTank);
  EXPECT_EQ(training.getPlayerUnitSum(), 7);
  // The sum is the count times the population in the type's row: 7 * 2 for tanks, 7 * 1 for
  // riflemen.
  EXPECT_EQ(training.getEnemyUnitSum(), 14);  // population units
}

TEST_F(TrainingRingTest, TheArmiesAreSetOutAtTheFirstThinkTickOfTheBattle) {
  auto& training = useLogic<TrainingCampBattleLogic>();
  tables.addUnit(kRifleman, 100, 0, 1).blockWidth = 1;
  const engine::Vec2 tile(20.5f, 30.5f);
  const std::vector<FakeUnit*> infantry = army(3, kRifleman, own, tile);
  place(kSoldier, enemy);
  training.requestSoldierPosition();
  runUntil(4500);
  // The second unit is watched, as the first stays on the anchor in any case. At 4500 the request
  // is still pending; the tick by 4600 carries it out.
  EXPECT_EQ(infantry[1]->tile.x, tile.x);
  runUntil(4600);
  EXPECT_NE(infantry[1]->tile.x, tile.x);
  EXPECT_EQ(training.getPlayerUnitSum(), 3);
}

TEST_F(TrainingRingTest, TheTrainingEndsWhenOneTeamHasSoldiersLeft) {
  struct Case {
    const char* name;
    int ownSoldiers;
    int enemySoldiers;
    bool buildings;
    bool replay;
    bool viewEnemy;
    bool ends;
    int32_t winner;
  };
  const std::vector<Case> cases = {
      {"both armies stand", 2, 1, false, false, false, false, 0},
      {"the own army is left", 1, 0, false, false, false, true, 1},
      {"the enemy is left", 0, 2, false, false, false, true, 2},
      {"both die in one frame: a loss", 0, 0, false, false, false, true, 2},
      {"buildings do not count", 0, 0, true, false, false, true, 2},
      {"seen from the other side", 0, 0, false, false, true, true, 2},
      {"in a replay", 0, 0, false, true, true, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useLogic<TrainingCampBattleLogic>();
    logic->setScene(&scene);
    scene.calls.clear();
    if (c.replay) {
      // Here the enemy is the viewed player from before the start, and still the empty field must
      // read as a loss of team 1.
      logic->replayGame(100000);
      logic->setSelf(enemy);  // a replay views the first listed player
    }
    std::vector<FakeUnit*> dying;
    // Both armies exist at the start, two against one. These three die at 4700 in one frame, and
    // the case's counts say who survives them.
    for (int i = 0; i < 2; ++i) dying.push_back(&place(kSoldier, own));
    dying.push_back(&place(kSoldier, enemy));
    for (int i = 0; i < c.ownSoldiers; ++i) place(kSoldier, own);
    for (int i = 0; i < c.enemySoldiers; ++i) place(kSoldier, enemy);
    if (c.buildings) {
      place(kBuilding, own);
      place(kBuilding, enemy);
    }
    for (FakeUnit* unit : dying) {
      unit->onThink = [this](FakeUnit& self) {
        if (logic->getBattleTime() == 4700) self.hp = 0;
      };
    }
    runUntil(4600);
    if (c.viewEnemy) logic->switchPlayer(kEnemyId);  // after the start, as a viewer does
    runUntil(4800);
    EXPECT_EQ(logic->isEnded(), c.ends);
    EXPECT_EQ(logic->getWinnerTeam(), c.winner);
    if (c.ends) {
      EXPECT_EQ(logic->getBattleTime(), 4700);
      // The end notice only: no battle report; the result screen only in a replay.
      EXPECT_EQ(sink.messageIds(), std::vector<int32_t>{70023});
      EXPECT_EQ(scene.count("showResultUI"), c.replay ? 1 : 0);
    }
  }
}

TEST_F(TrainingRingTest, ATrainingWithoutUnitsEndsAsALossOfTheOwnTeam) {
  useLogic<TrainingCampBattleLogic>();
  // Reaches the first tick after the 4500 ms delay. No unit has ever stood on either side, and the
  // result equals that of both armies dying together.
  runUntil(4600);
  EXPECT_TRUE(logic->isEnded());
  EXPECT_EQ(logic->getWinnerTeam(), 2);
}

}  // namespace
