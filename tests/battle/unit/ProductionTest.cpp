// Production and research queues of the producer buildings and laboratories:
// the timeline of think ticks, the refusal codes and their tips, population
// stalls, cancels and losses, main and born buildings, rally orders and where
// produced units appear.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CombatTestKit.h"
#include "battle/logic/BattleMessage.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/unit/Barrack.h"
#include "battle/unit/BarrackLab.h"
#include "battle/unit/ChariotFactory.h"
#include "battle/unit/HPBar.h"
#include "battle/unit/MakeReaearchQueueUI.h"
#include "battle/unit/Soldier.h"
#include "foundation/CFGBattleOther.h"
#include "foundation/CFGTechnology.h"
#include "foundation/CFGTechnologyEffect.h"
#include "foundation/LanguageManager.h"
#include "Common/component/CharacterNode.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "support/ScenarioTables.h"

namespace {

using combattest::CombatFixture;
using engine::Vec2;

constexpr UnitType kBarrackType = unittype::kBarrack;
constexpr UnitType kLabType = unittype::kBarrackLab;
constexpr UnitType kRifleman = combattest::kRifleman;
constexpr UnitType kTrooper = combattest::kTrooper;
constexpr UnitType kTank = combattest::kTank;
constexpr UnitType kFlier = combattest::kFlier;
// No row is ever added for this type; the refusals for a missing row depend on that.
constexpr UnitType kUnknown = 29999;
constexpr int32_t kTech = 7001;
constexpr int32_t kTech2 = 7002;

// The scenario's research rows in place of the table, the loaded ones back afterwards.
class TechnologyRows {
 public:
  // The held_ member is initialised before this body runs, although it is declared last, so the
  // loaded tables are in its keeping before they are cleared. The loaded flags are set so that the
  // emptied arrays count as loaded tables.
  TechnologyRows() {
    CFGTechnology::array.clear();
    CFGTechnology::loaded = true;
    CFGTechnologyEffect::array.clear();
    CFGTechnologyEffect::loaded = true;
  }
  // Each technology costs 100 gold and no crystal and is researched in the barrack lab. The row
  // comes back by reference so that a test can change it further.
  CFGTechnology& add(int32_t id, int32_t time) { return testsupport::addTechnology(id, kLabType, time, 100); }

 private:
  testsupport::HeldTables<CFGTechnology, CFGTechnologyEffect> held_;
};

// A population limit of 200 for the players of the battle (set before they are made).
class PopulationLimit {
 protected:
  // As with the research rows, held_ is ready before the body writes over the table.
  PopulationLimit() {
    CFGBattleOther::single = CFGBattleOther();
    CFGBattleOther::single.populationLimit = 200;
    CFGBattleOther::loaded = true;
  }

 private:
  testsupport::HeldTable<CFGBattleOther> held_;
};

// PopulationLimit must stay the first base. Bases are built in the order they are listed, so the
// limit is in place before CombatFixture makes the players, and it is given back only after that
// fixture is gone.
class ProductionTest : private PopulationLimit, public CombatFixture {
 protected:
  // The numbers that the tests count with: a rifleman takes 5000 ms, 100 gold and 1 population; a
  // trooper takes no time, 50 crystal and 2 population. West starts with 10000 of both goods and
  // room for 20, east with the same gold and room but no crystal added here.
  ProductionTest() {
    buildingRow(kBarrackType, 1000);
    tables.addUnit(kLabType, 1000);
    buildingRow(unittype::kChariotFactory, 1000);
    unitRow(kRifleman, 5000, 100, 0, 1);
    unitRow(kTrooper, 0, 0, 50, 2);
    // unitRow puts every row under the barrack, so the tank is moved to the vehicle factory
    // afterwards. That makes it the type a barrack refuses as another producer's.
    unitRow(kTank, 1000, 0, 0, 1).buildingType = unittype::kChariotFactory;
    unitRow(kFlier, 1000, 0, 0, 1).moveType = 2;
    tables.addUnit(combattest::kGold, 500);
    gunRow();
    technologies.add(kTech, 500);
    technologies.add(kTech2, 300);
    logic->setSelf(west);
    // A standing building on each side keeps the battle going.
    tables.addUnit(combattest::kDepot, 1000);
    born(combattest::kDepot, west, Vec2(1.5f, 18.5f));
    born(combattest::kDepot, east, Vec2(18.5f, 1.5f));
    west->addGold(10000, true);
    west->addCrystal(10000, true);
    west->addPopulationMax(20);
    east->addGold(10000, true);
    east->addPopulationMax(20);
    // Texts with a name to fill in end in it.
    for (int code = 2; code <= 10; ++code) {
      // The codes that get a slot differ between the two sets: 2, 7 and 8 for soldiers, 2 and 8
      // for research. The expected tips of the refusal tables end in whatever name fills the slot.
      const std::string soldier = code == 2 || code == 7 || code == 8 ? " {S0}" : "";
      const std::string research = code == 2 || code == 8 ? " {S0}" : "";
      language()->setLanguage(("AddSoldierError" + std::to_string(code)).c_str(),
                              ("soldier refused " + std::to_string(code) + soldier).c_str());
      language()->setLanguage(("AddResearchError" + std::to_string(code)).c_str(),
                              ("research refused " + std::to_string(code) + research).c_str());
    }
    language()->setLanguage("Unit_Name_11003", "barrack");
    language()->setLanguage("Tech_Name_7001", "armour");
  }
  // The language manager is a shared instance that outlives the test, so the refusal texts are
  // taken out again.
  ~ProductionTest() override {
    for (int code = 2; code <= 10; ++code) {
      language()->setLanguage(("AddSoldierError" + std::to_string(code)).c_str(), nullptr);
      language()->setLanguage(("AddResearchError" + std::to_string(code)).c_str(), nullptr);
    }
  }

  static LanguageManager* language() { return LanguageManager::instance(true); }

  // A barrack-made soldier row: build time, costs, population.
  CFGUnit& unitRow(UnitType type, int32_t buildTime, int32_t gold, int32_t crystal, int16_t population) {
    // The row is returned by reference; callers override single fields such as the producer, the
    // move type or the load capacity.
    return testsupport::trainedAt(soldierRow(type), kBarrackType, buildTime, gold, crystal, population);
  }
  Barrack* barrack(BattlePlayer* owner, const Vec2& tile) {
    return static_cast<Barrack*>(born(kBarrackType, owner, tile));
  }
  BarrackLab* lab(BattlePlayer* owner, const Vec2& tile) {
    return static_cast<BarrackLab*>(born(kLabType, owner, tile));
  }
  // The units of a type in the battle, in list order.
  std::vector<Unit*> unitsOf(UnitType type) const {
    std::vector<Unit*> found;
    for (LogicUnit* unit : logic->getUnits()) {
      // Dead units can still be in the list, so the hit points are checked; otherwise a lost unit
      // would count as produced.
      if (unit->getUnitType() == type && unit->getHp() > 0) found.push_back(Unit::fromLogic(unit));
    }
    return found;
  }
  // Battle times (ms) from the tick the front entry starts to the tick its unit comes out.
  int32_t startToOut(SoldierMake& queue, UnitType type) {
    // Units from earlier orders are already in the battle, so the end is seen as a rise over this
    // count and not as the first unit of the type.
    const size_t before = unitsOf(type).size();
    int32_t started = -1;
    // A tick is 100 ms of battle time, so the search gives up after 20 s and answers -1.
    for (int tick = 0; tick < 200; ++tick) {
      runTicks(1);
      // The start is looked for after each tick and before the test for the new unit, so the
      // result spans whole ticks. If a unit comes out without its start having been seen, the
      // answer is -1 too, not a wrong time.
      if (started < 0 && !queue.getQueue().empty() && queue.getQueue().front().started) {
        started = logic->getBattleTime();
      }
      if (unitsOf(type).size() > before) return started < 0 ? -1 : logic->getBattleTime() - started;
    }
    return -1;
  }
  BattleMessage command(int32_t action, BattlePlayer* sender, int32_t unitId) const {
    BattleMessage message;
    message.action = action;
    message.playerId = sender->getPlayerId();
    message.unitId = unitId;
    return message;
  }

  TechnologyRows technologies;
};

// ---------------------------------------------------------------------------
// Timeline

TEST_F(ProductionTest, UnitComesOutOneTickAfterItsRoundedBuildTime) {
  // The build time is rounded up to whole ticks of 100 ms and one more tick brings the unit out:
  // 150 becomes 200 and gives 300, while 0 still takes one tick and gives 100.
  const struct {
    int32_t buildTime;
    int32_t expected;
  } cases[] = {{5000, 5100}, {0, 100}, {150, 300}, {100, 200}};
  Barrack* building = barrack(west, Vec2(5.0f, 5.0f));
  runTicks(1);
  for (const auto& c : cases) {
    // The row is changed in place before the order, so one barrack can run through all the cases.
    const_cast<CFGUnit*>(CFGUnit::getConfig(kRifleman))->buildTime = c.buildTime;
    ASSERT_EQ(building->addSoldier(kRifleman, 0), 1);
    EXPECT_EQ(startToOut(*building, kRifleman), c.expected) << "build time " << c.buildTime;
  }
}

TEST_F(ProductionTest, NextUnitStartsInTheTickTheFirstComesOut) {
  Barrack* building = barrack(west, Vec2(5.0f, 5.0f));
  runTicks(1);
  building->addSoldier(kRifleman, 0);
  building->addSoldier(kRifleman, 0);
  EXPECT_EQ(startToOut(*building, kRifleman), 5100);
  ASSERT_EQ(building->getMakingSoldierNum(), 1);
  EXPECT_TRUE(building->getQueue().front().started) << "started in the tick the first came out";
  // The second entry starts in the tick that delivers the first, and none of its own time has been
  // counted yet.
  EXPECT_EQ(building->getQueue().front().remainingMs, 5000);
  // Population is taken at the start of production and not at the end: one rifleman is out and one
  // is in the making.
  EXPECT_EQ(west->getPopulation(), 2);
  EXPECT_EQ(services.taskStatuses.back(), (std::pair<int32_t, int32_t>{1, kRifleman}));
  const RobotCommandRecord& made = services.robotRecords.back();
  EXPECT_EQ(made.trigger, 5);
  EXPECT_EQ(made.owner, west);
  EXPECT_EQ(made.unitType, kRifleman);
  // The building field of this record carries the unit that was produced, not the barrack that
  // made it.
  EXPECT_EQ(made.building, unitsOf(kRifleman).front());
  // Other sounds may have been played as well, so the whole list is searched instead of its last
  // entry.
  EXPECT_NE(std::find(services.sounds.begin(), services.sounds.end(),
                      std::string("sound/battle/announcer/trainComplete.mp3")),
            services.sounds.end());
}

TEST_F(ProductionTest, ResearchCompletesOnTheSixthStepAfterItsStart) {
  BarrackLab* building = lab(west, Vec2(5.0f, 5.0f));
  runTicks(1);
  ASSERT_EQ(building->addResearch(kTech), 1);
  ASSERT_EQ(building->addResearch(kTech2), 1);
  // Both costs are taken when the orders are given, although only the first research can start.
  EXPECT_EQ(west->getGold(), 10000 - 200);
  runTicks(1);
  ASSERT_TRUE(building->getQueue().front().started);
  // The count runs from 500 down to 0 in steps of 100. At 0 the technology is still missing; it
  // takes one more step to complete, which makes six steps for 500 ms.
  const std::vector<int32_t> counts = {500, 400, 300, 200, 100, 0};
  for (const int32_t expected : counts) {
    EXPECT_EQ(building->getQueue().front().remainingMs, expected);
    EXPECT_FALSE(west->hasTechnology(kTech));
    runTicks(1);
  }
  EXPECT_TRUE(west->hasTechnology(kTech)) << "completed on the sixth step after the start";
  ASSERT_EQ(building->getResearchNum(), 1);
  EXPECT_EQ(building->getQueue().front().technologyId, kTech2);
  EXPECT_TRUE(building->getQueue().front().started) << "the next one starts in the same step";
  EXPECT_NE(std::find(services.events.begin(), services.events.end(), std::string("event_battle_technology_done")),
            services.events.end());
}

// ---------------------------------------------------------------------------
// Refusals

struct SoldierRefusal {
  // The name does double duty: it selects the setup in the test body and becomes the end of the
  // test's name. A case with a name the body does not know runs with no setup at all.
  const char* name;
  // The code expected from canAddSoldier; 0 means that the order is accepted.
  int32_t expected;
  const char* tip;  // empty: no tip
};

class SoldierRefusalTest : public ProductionTest, public ::testing::WithParamInterface<SoldierRefusal> {};

// Each setup breaks one condition and leaves the rest met, so that the code can be traced to that
// condition. The shared checks at the end then look at the gold, the queue, the robots and the
// tip.
TEST_P(SoldierRefusalTest, RefusedOrderCostsNothingAndTellsTheRobots) {
  const SoldierRefusal& c = GetParam();
  Barrack* building = barrack(west, Vec2(5.0f, 5.0f));
  UnitType type = kRifleman;
  const std::string name = c.name;
  // A barrack straight from create() was never put into the battle and has no player whose gold or
  // tips could be checked, so this case ends before the shared part.
  if (name == "NotBound") {
    Barrack* loose = Barrack::create();
    EXPECT_EQ(loose->canAddSoldier(kRifleman), c.expected);
    EXPECT_EQ(loose->addSoldier(kRifleman, 0), 0);
    return;
  }
  if (name == "UnderConstruction") building->setUnderConstruction(true);
  if (name == "QueueFull") {
    // Eight orders are accepted and the ninth is refused. They cost 800 of the 10000 gold, so
    // money is not what stops it.
    for (int i = 0; i < 8; ++i) ASSERT_EQ(building->addSoldier(kRifleman, 0), 1);
  }
  if (name == "OtherProducer") type = kTank;
  if (name == "NoRow") type = kUnknown;
  if (name == "NoGold") west->addGold(-west->getGold(), true);
  // The rifleman costs gold alone, so the trooper with its 50 crystal is ordered here.
  if (name == "NoCrystal") {
    type = kTrooper;
    west->addCrystal(-west->getCrystal(), true);
  }
  // The requirement fields are set on the rifleman's row: kind 1 asks for a unit, which is missing
  // because no vehicle factory was built, and kind 3 asks for a technology, which west has not
  // researched. Kind 2 asks for nothing, even with an id filled in, and the order goes through.
  CFGUnit* row = const_cast<CFGUnit*>(CFGUnit::getConfig(kRifleman));
  if (name == "NoRequiredUnit") {
    row->needType = 1;
    row->needId = unittype::kChariotFactory;
  }
  if (name == "NoRequiredTechnology") {
    row->needType = 3;
    row->needId = kTech;
  }
  if (name == "OtherKindNeedsNothing") {
    row->needType = 2;
    row->needId = kTech;
  }
  const int32_t gold = west->getGold();
  const size_t queued = building->getQueue().size();
  // Tips from the setup are dropped, so the single tip counted below comes from the refused order.
  services.tips.clear();
  // The two functions answer in opposite senses: canAddSoldier gives 0 for yes, addSoldier gives
  // 1. Both are called, yet one tip and one aborted order are expected, so asking alone stays
  // silent.
  EXPECT_EQ(building->canAddSoldier(type), c.expected);
  EXPECT_EQ(building->addSoldier(type, 0), c.expected == 0 ? 1 : 0);
  if (c.expected == 0) return;
  EXPECT_EQ(west->getGold(), gold);
  EXPECT_EQ(building->getQueue().size(), queued);
  ASSERT_EQ(services.abortedTrains.size(), 1u);
  EXPECT_EQ(services.abortedTrains[0], type);
  ASSERT_EQ(services.tips.size(), 1u);
  EXPECT_EQ(services.tips[0], c.tip);
}

// Code 4 shows the text of code 2 with an empty name. Only unit 11003 and technology 7001 were
// given names, so "barrack" and "armour" are the two that can appear in the tips. The lambda at
// the end turns the case name into a test name, which gtest wants unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Codes, SoldierRefusalTest,
    ::testing::Values(SoldierRefusal{"NotBound", 1, ""},
                      SoldierRefusal{"UnderConstruction", 2, "soldier refused 2 barrack"},
                      SoldierRefusal{"QueueFull", 3, "soldier refused 3"},
                      SoldierRefusal{"OtherProducer", 4, "soldier refused 2 "},
                      SoldierRefusal{"NoRow", 4, "soldier refused 2 "},
                      SoldierRefusal{"NoGold", 5, "soldier refused 5"},
                      SoldierRefusal{"NoCrystal", 6, "soldier refused 6"},
                      SoldierRefusal{"NoRequiredUnit", 7, "soldier refused 7 "},
                      SoldierRefusal{"NoRequiredTechnology", 8, "soldier refused 8 armour"},
                      SoldierRefusal{"OtherKindNeedsNothing", 0, ""}),
    [](const ::testing::TestParamInfo<SoldierRefusal>& info) { return std::string(info.param.name); });

// Built like SoldierRefusal, but the codes are not the same: here 2 is the missing unit and 7 the
// building under construction, while for soldiers 2 is the construction and 7 the missing unit.
struct ResearchRefusal {
  const char* name;
  int32_t expected;
  const char* tip;
};

class ResearchRefusalTest : public ProductionTest, public ::testing::WithParamInterface<ResearchRefusal> {};

TEST_P(ResearchRefusalTest, RefusedResearchCostsNothingAndTellsTheRobots) {
  const ResearchRefusal& c = GetParam();
  const std::string name = c.name;
  if (name == "NotBound") {
    BarrackLab* loose = BarrackLab::create();
    EXPECT_EQ(loose->canAddResearch(kTech), c.expected);
    return;
  }
  BarrackLab* building = lab(west, Vec2(5.0f, 5.0f));
  int32_t id = kTech;
  // The front row is kTech, since the fixture adds it first. The pointer is taken before the
  // QueueFull case adds more rows, which may move the array's elements; that case does not use it
  // afterwards.
  CFGTechnology* row = &CFGTechnology::array.front();
  if (name == "NoRequiredUnit") {
    row->needType = 1;
    row->needId = unittype::kChariotFactory;
  }
  if (name == "QueueFull") {
    // The same technology cannot be queued twice, so filling the eight places takes eight rows of
    // their own, 7100 to 7107. kTech then finds the queue full.
    for (int i = 0; i < 8; ++i) technologies.add(7100 + i, 1000);
    for (int i = 0; i < 8; ++i) ASSERT_EQ(building->addResearch(7100 + i), 1);
  }
  if (name == "NotResearchedHere") row->buildingType = unittype::kChariotLab;
  if (name == "NoRow") id = 7999;
  if (name == "NoGold") west->addGold(-west->getGold(), true);
  if (name == "NoCrystal") {
    // Research costs no crystal by default; without this line an empty crystal store would refuse
    // nothing.
    row->crystal = 10;
    west->addCrystal(-west->getCrystal(), true);
  }
  if (name == "UnderConstruction") building->setUnderConstruction(true);
  if (name == "NoRequiredTechnology") {
    row->needType = 3;
    row->needId = kTech2;
  }
  // The check covers all labs of one player: kTech waiting in west's other lab gives code 9, while
  // the same entry in a lab of east leaves west free to research it.
  if (name == "QueuedInAnotherLab") {
    BarrackLab* other = lab(west, Vec2(9.0f, 9.0f));
    ASSERT_EQ(other->addResearch(kTech), 1);
  }
  if (name == "QueuedInAnotherPlayersLab") {
    BarrackLab* other = lab(east, Vec2(9.0f, 9.0f));
    ASSERT_EQ(other->addResearch(kTech), 1);
  }
  // The technology is granted directly, without running a research to its end.
  if (name == "Known") west->techUpgradeSuc(row);
  const int32_t gold = west->getGold();
  services.tips.clear();
  EXPECT_EQ(building->canAddResearch(id), c.expected);
  EXPECT_EQ(building->addResearch(id), c.expected == 0 ? 1 : 0);
  if (c.expected == 0) return;
  EXPECT_EQ(west->getGold(), gold);
  ASSERT_EQ(services.abortedTechs.size(), 1u);
  EXPECT_EQ(services.abortedTechs[0], id);
  ASSERT_EQ(services.tips.size(), 1u);
  EXPECT_EQ(services.tips[0], c.tip);
}

// Code 4 borrows the text of code 2 here as well. For code 10 the tip is a fixed sentence and not
// the AddResearchError10 text that the fixture sets.
INSTANTIATE_TEST_SUITE_P(
    Codes, ResearchRefusalTest,
    ::testing::Values(ResearchRefusal{"NotBound", 1, ""},
                      ResearchRefusal{"NoRequiredUnit", 2, "research refused 2 "},
                      ResearchRefusal{"QueueFull", 3, "research refused 3"},
                      ResearchRefusal{"NotResearchedHere", 4, "research refused 2 "},
                      ResearchRefusal{"NoRow", 4, "research refused 2 "},
                      ResearchRefusal{"NoGold", 5, "research refused 5"},
                      ResearchRefusal{"NoCrystal", 6, "research refused 6"},
                      ResearchRefusal{"UnderConstruction", 7, "research refused 7"},
                      ResearchRefusal{"NoRequiredTechnology", 8, "research refused 8 "},
                      ResearchRefusal{"QueuedInAnotherLab", 9, "research refused 9"},
                      ResearchRefusal{"QueuedInAnotherPlayersLab", 0, ""},
                      ResearchRefusal{"Known", 10, "You already have this technology."}),
    [](const ::testing::TestParamInfo<ResearchRefusal>& info) { return std::string(info.param.name); });

TEST_F(ProductionTest, TipsAreForTheLocalPlayerOnlyAndNotWhileRecovering) {
  // West is the local player, so a refusal for east reaches the robots' record but puts no tip on
  // the screen.
  Barrack* theirs = barrack(east, Vec2(9.0f, 9.0f));
  theirs->setUnderConstruction(true);
  EXPECT_EQ(theirs->addSoldier(kRifleman, 0), 0);
  EXPECT_TRUE(services.tips.empty());
  EXPECT_EQ(services.abortedTrains.size(), 1u) << "the robots still hear of it";
  SoldierMake::showTips(west, 0, 0, 0);
  EXPECT_TRUE(services.tips.empty());
  // Code 0 gives no tip, and a code without a text of its own falls back to a general message, a
  // different one for each queue.
  SoldierMake::showTips(west, 42, 0, 0);
  EXPECT_EQ(services.tips.back(), "AddSoldier error.");
  TechnologyResearch::showTips(west, 42, 0, 0);
  EXPECT_EQ(services.tips.back(), "AddResearch error.");
}

TEST_F(ProductionTest, PopulationStallHoldsTheQueueWithOneTipPerStall) {
  west->addPopulationMax(-18);  // room for 2
  // With no build time the rifleman would be out within a few ticks if it ever got its turn, so
  // its absence after 30 ticks shows that the queue is held.
  const_cast<CFGUnit*>(CFGUnit::getConfig(kRifleman))->buildTime = 0;
  Barrack* building = barrack(west, Vec2(5.0f, 5.0f));
  runTicks(1);
  building->addSoldier(kTrooper, 0);   // population 2, fits
  building->addSoldier(kTrooper, 0);   // does not fit behind it
  building->addSoldier(kRifleman, 0);  // would fit, waits behind
  runTicks(30);
  EXPECT_EQ(unitsOf(kTrooper).size(), 1u);
  EXPECT_TRUE(unitsOf(kRifleman).empty()) << "the stalled front holds the entries behind it";
  ASSERT_EQ(building->getMakingSoldierNum(), 2);
  EXPECT_FALSE(building->getQueue().front().started);
  // Thirty ticks of the same stall give one tip and one sound. Code 9 is the case where west's own
  // room of 2 is used up while the limit of 200 is far off.
  EXPECT_EQ(services.tips, std::vector<std::string>{"soldier refused 9"}) << "below the population limit";
  EXPECT_EQ(std::count(services.sounds.begin(), services.sounds.end(),
                       std::string("sound/battle/announcer/populationMax.mp3")),
            1);
  // Cancelling the stalled front lets the rifleman through; a new stall warns again.
  building->removeSoldier(kTrooper);
  building->addSoldier(kTrooper, 0);
  // The rifleman is now in front, but the trooper that came out still fills both places, so it
  // cannot start either. Nothing has started in between, so the stall counts as the same one and
  // no second tip appears.
  runTicks(5);
  EXPECT_EQ(unitsOf(kRifleman).size(), 0u) << "population 2 + 1 > 2";
  EXPECT_EQ(services.tips.size(), 1u) << "the same stall";
}

// ---------------------------------------------------------------------------
// Cancel and loss

TEST_F(ProductionTest, CancelledStartedFrontGivesAllBackNotAsIncomeAndTheNextStartsAtOnce) {
  Barrack* building = barrack(west, Vec2(5.0f, 5.0f));
  runTicks(1);
  building->addSoldier(kRifleman, 0);
  building->addSoldier(kTrooper, 0);
  // Ten ticks are about one second of the rifleman's five, so the cancel hits an entry in
  // progress.
  runTicks(10);
  ASSERT_TRUE(building->getQueue().front().started);
  ASSERT_EQ(west->getPopulation(), 1);
  const int32_t income = west->getCountObtainedGold();
  BattleMessage cancel = command(kActionTrainCancel, west, building->getUnitId());
  cancel.unitType = kRifleman;
  logic->messageTrainCancel(cancel);
  EXPECT_EQ(west->getPopulation(), 0);
  // The full 100 gold comes back although production was under way; the trooper's 50 crystal stays
  // paid because it is still queued.
  EXPECT_EQ(west->getGold(), 10000);
  EXPECT_EQ(west->getCrystal(), 10000 - 50);
  EXPECT_EQ(west->getCountObtainedGold(), income) << "a refund is not income";
  runTicks(1);
  ASSERT_EQ(building->getMakingSoldierNum(), 1);
  EXPECT_TRUE(building->getQueue().front().started) << "the next entry starts in the same tick";
  // The rifleman gave back its 1 population and the trooper now holds 2.
  EXPECT_EQ(west->getPopulation(), 2);
  // Cancelling a type that is not queued gives nothing.
  cancel.unitType = kTank;
  // Nothing is refunded for a type that is not in the queue, so a repeated or late cancel cannot
  // create gold.
  logic->messageTrainCancel(cancel);
  EXPECT_EQ(west->getGold(), 10000);
}

TEST_F(ProductionTest, LostProducerReturnsPopulationButNoCost) {
  Barrack* building = barrack(west, Vec2(5.0f, 5.0f));
  runTicks(1);
  for (int i = 0; i < 3; ++i) building->addSoldier(kRifleman, 0);
  runTicks(2);
  // Three riflemen are paid for, but only the started one holds population, so only 1 has to come
  // back when the barrack falls.
  ASSERT_EQ(west->getPopulation(), 1);
  const int32_t gold = west->getGold();
  EXPECT_EQ(gold, 10000 - 300);
  // The test sets the hit points to 0 and then reports the death itself, which is what clears the
  // queue.
  building->setHp(0);
  building->onDie(nullptr, nullptr);
  EXPECT_EQ(west->getGold(), gold);
  EXPECT_EQ(west->getPopulation(), 0);
  // The robots hear of every lost entry, the started one as well as the two waiting.
  EXPECT_EQ(services.abortedTrains, (std::vector<int32_t>{kRifleman, kRifleman, kRifleman}));
  EXPECT_EQ(building->getMakingSoldierNum(), 0);
  // After the loss the barrack no longer points even to itself as the place where units appear.
  EXPECT_EQ(building->getBuildingBorn(), nullptr);
}

// A technology is never queued twice (the lab's own queue counts for code 9):
// a cancel searches from the back, so it takes the later of two entries and
// may take the one in progress.
TEST_F(ProductionTest, ResearchCancelSearchesFromTheBackAndRefundsNotAsIncome) {
  BarrackLab* building = lab(west, Vec2(5.0f, 5.0f));
  runTicks(1);
  building->addResearch(kTech);
  runTicks(1);
  ASSERT_TRUE(building->getQueue().front().started);
  // The first research is already running when the second is ordered, so the two cancels below
  // meet one waiting entry and one in progress.
  building->addResearch(kTech2);
  EXPECT_EQ(building->canAddResearch(kTech), 9) << "its own queue holds it";
  const int32_t income = west->getCountObtainedGold();
  BattleMessage cancel = command(kActionTechUpgradeCancel, west, building->getUnitId());
  cancel.technologyId = kTech2;
  logic->messageTechUpgradeCancel(cancel);
  ASSERT_EQ(building->getResearchNum(), 1);
  EXPECT_EQ(building->getQueue().front().technologyId, kTech);
  // Only the 100 gold of kTech2 is back; kTech is still paid for.
  EXPECT_EQ(west->getGold(), 10000 - 100);
  cancel.technologyId = kTech;
  logic->messageTechUpgradeCancel(cancel);
  EXPECT_EQ(building->getResearchNum(), 0) << "the research in progress may go";
  EXPECT_EQ(west->getGold(), 10000);
  EXPECT_EQ(west->getCountObtainedGold(), income) << "a refund is not income";
  building->addResearch(kTech);
  building->addResearch(kTech2);
  // Emptying the whole queue refunds both entries, again without adding to the counted income.
  building->removeAllResearch();
  EXPECT_EQ(building->getResearchNum(), 0);
  EXPECT_EQ(west->getGold(), 10000);
  EXPECT_EQ(west->getCountObtainedGold(), income);
  // The count of future research stops at 0 instead of going negative.
  building->addFutureResearchNum(-1);
  EXPECT_EQ(building->getFutureResearchNum(), 0);
}

// ---------------------------------------------------------------------------
// Main building, born building and rally

TEST_F(ProductionTest, UnitsAppearAtTheMainBarrackWithItsRallyUntilItDies) {
  loadTestGround();
  const_cast<CFGUnit*>(CFGUnit::getConfig(kRifleman))->buildTime = 0;
  Barrack* own = barrack(west, Vec2(5.0f, 5.0f));
  Barrack* main = barrack(west, Vec2(14.0f, 14.0f));
  runTicks(1);
  logic->messageSetBuildingMain(command(kActionSetBuildingMain, west, main->getUnitId()));
  EXPECT_TRUE(main->isMainBuilding());
  // The main barrack is used by west's other barracks too: the order is given at one and the unit
  // appears at the other.
  EXPECT_EQ(own->getBuildingBorn(), main);
  BattleMessage rally = command(kActionRallyPoint, west, main->getUnitId());
  // The rally point is set on the main barrack alone. That the unit ordered at the other one
  // follows it shows that the settings come from the building where it appears.
  rally.point = Vec2(900.0f, 300.0f);
  logic->messageRallyPoint(rally);
  own->addSoldier(kRifleman, 0);
  runTicks(3);
  ASSERT_EQ(unitsOf(kRifleman).size(), 1u);
  Unit* first = unitsOf(kRifleman).front();
  // The barracks stand at (5, 5) and (14, 14), far enough apart for a distance under 2 to tell
  // them apart.
  EXPECT_LT(main->distance(first), 2.0f) << "appears next to the main barrack";
  EXPECT_EQ(first->getFightStatus(), kFightMoveWithAttack);
  ASSERT_FALSE(first->getWaypoints().empty());
  EXPECT_EQ(first->getWaypoints().back(), Vec2(900.0f, 300.0f));
  // The main barrack is lost: units appear at their own, with its settings (none).
  main->sell();
  runTicks(1);
  own->addSoldier(kRifleman, 0);
  runTicks(3);
  ASSERT_EQ(unitsOf(kRifleman).size(), 2u);
  Unit* second = unitsOf(kRifleman).back();
  EXPECT_LT(own->distance(second), 2.0f);
  EXPECT_EQ(own->getBuildingBorn(), own);
  EXPECT_TRUE(second->getWaypoints().empty());
  // Set main twice: every barrack produces at itself again.
  Barrack* third = barrack(west, Vec2(9.0f, 14.0f));
  // The command works as a switch: the first one makes the third barrack the main one for all of
  // west's barracks, and the same command again takes that back.
  logic->messageSetBuildingMain(command(kActionSetBuildingMain, west, third->getUnitId()));
  EXPECT_EQ(own->getBuildingBorn(), third);
  // The link is also made at birth, so a barrack built after the command needs no second one.
  EXPECT_EQ(barrack(west, Vec2(14.0f, 9.0f))->getBuildingBorn(), third) << "a new barrack starts with the main one";
  EXPECT_EQ(barrack(east, Vec2(17.0f, 5.0f))->getBuildingBorn()->getPlayer(), east) << "not another player's";
  logic->messageSetBuildingMain(command(kActionSetBuildingMain, west, third->getUnitId()));
  EXPECT_EQ(own->getBuildingBorn(), own);
  EXPECT_FALSE(third->isMainBuilding());
}

TEST_F(ProductionTest, RallyUnitIsTakenOnlyByUnitsThatCanAttackItAndByHarvesters) {
  loadTestGround();
  const_cast<CFGUnit*>(CFGUnit::getConfig(kRifleman))->buildTime = 0;
  // Without an air bullet the rifleman cannot attack the flier, which is the condition this half
  // of the test turns on.
  CFGUnit* rifle = const_cast<CFGUnit*>(CFGUnit::getConfig(kRifleman));
  rifle->airBulletId = 0;  // ground only
  CFGUnit& harvesterRow = unitRow(unittype::kHarvester, 0, 0, 0, 1);
  harvesterRow.loadCapacity = 100;
  Barrack* building = barrack(west, Vec2(5.0f, 5.0f));
  Unit* flier = born(kFlier, east, Vec2(15.5f, 15.5f));
  runTicks(1);
  BattleMessage rally = command(kActionRallyPoint, west, building->getUnitId());
  rally.targetId = flier->getUnitId();
  // A point is sent along with the target, but the target wins: the walker's last waypoint is the
  // flier's position and not (700, 500).
  rally.point = Vec2(700.0f, 500.0f);
  logic->messageRallyPoint(rally);
  EXPECT_EQ(building->getRallyUnit(), flier);
  building->addSoldier(kRifleman, 0);
  runTicks(3);
  Unit* walker = unitsOf(kRifleman).front();
  EXPECT_EQ(walker->getFightStatus(), kFightMoveWithAttack) << "cannot attack a flier";
  ASSERT_FALSE(walker->getWaypoints().empty());
  EXPECT_EQ(walker->getWaypoints().back(), flier->getPosition()) << "the rally point follows the rally unit";
  // A harvester always goes for its rally unit (a gold field it mines).
  Unit* gold = born(combattest::kGold, nullptr, Vec2(8.5f, 8.5f));
  // The same message is sent again with another target, so only the rally unit changes and the
  // barrack stays the same.
  rally.targetId = gold->getUnitId();
  logic->messageRallyPoint(rally);
  building->addSoldier(unittype::kHarvester, 0);
  runTicks(3);
  ASSERT_EQ(unitsOf(unittype::kHarvester).size(), 1u);
  Unit* harvester = unitsOf(unittype::kHarvester).front();
  // The rifleman was merely sent to a position; the harvester gets the field itself as its target.
  EXPECT_EQ(harvester->getTarget(0), gold);
  // The building's own id clears both settings.
  rally.targetId = building->getUnitId();
  logic->messageRallyPoint(rally);
  EXPECT_EQ(building->getRallyUnit(), nullptr);
  // kNoPoint in both coordinates stands for no rally point, and this is the state a cleared
  // barrack must be in.
  EXPECT_EQ(building->getRallyPoint(), Vec2(SoldierMake::kNoPoint, SoldierMake::kNoPoint));
}

// Two barracks rallying on each other hold each other; the battle's end lets
// both go (the leak check of the test run would report them otherwise).
TEST_F(ProductionTest, BarracksRallyingOnEachOtherGoWithTheBattle) {
  Barrack* first = barrack(west, Vec2(5.0f, 5.0f));
  Barrack* second = barrack(west, Vec2(9.0f, 5.0f));
  BattleMessage rally = command(kActionRallyPoint, west, first->getUnitId());
  rally.targetId = second->getUnitId();
  logic->messageRallyPoint(rally);
  rally.unitId = second->getUnitId();
  rally.targetId = first->getUnitId();
  logic->messageRallyPoint(rally);
  EXPECT_EQ(first->getRallyUnit(), second);
  EXPECT_EQ(second->getRallyUnit(), first);
  // Not drained yet: the creation's autorelease still holds each barrack once.
  logic.reset();
  // The one reference left is the autorelease one. If the first barrack still held the second as
  // its rally unit, the count would be 2.
  EXPECT_EQ(second->getReferenceCount(), 1) << "the first barrack let the second go";
  EXPECT_EQ(first->getReferenceCount(), 1);
}

TEST_F(ProductionTest, SmallSoldiersStandOnTileCentresLargerOnesOnCorners) {
  loadTestGround();
  Barrack* building = barrack(west, Vec2(5.0f, 5.0f));
  runTicks(1);
  // The soldier is created but not placed in the battle; findCanStandTile needs it for its radius.
  Soldier* soldier = manager()->createUnit(kRifleman)->asSoldier();
  ASSERT_NE(soldier, nullptr);
  // The border lies between the two radii tried: 18 still gets a tile centre with a fraction of
  // 0.5, and 18.5 gets a corner with a fraction of 0.
  soldier->setRadius(18.0f);
  const Vec2 centre = building->findCanStandTile(soldier);
  // The cast to int cuts off the whole tiles, which leaves the fraction because the coordinates
  // are positive.
  EXPECT_EQ(centre.x - static_cast<float>(static_cast<int>(centre.x)), 0.5f);
  soldier->setRadius(18.5f);
  const Vec2 corner = building->findCanStandTile(soldier);
  EXPECT_EQ(corner.x - static_cast<float>(static_cast<int>(corner.x)), 0.0f);
  EXPECT_EQ(corner.y - static_cast<float>(static_cast<int>(corner.y)), 0.0f);
}

TEST_F(ProductionTest, ATypeWithoutARowIsRefusedThroughTheTrainCommandWithoutACrash) {
  Barrack* building = barrack(west, Vec2(5.0f, 5.0f));
  runTicks(1);
  BattleMessage train = command(kActionTrain, west, building->getUnitId());
  train.unitType = kUnknown;
  // The refusal tables call the building directly; here the unknown type comes in through the
  // command, whose handler must also cope with a missing row.
  logic->messageTrain(train);
  EXPECT_EQ(building->getMakingSoldierNum(), 0);
  EXPECT_EQ(services.tips, std::vector<std::string>{"soldier refused 2 "});
  BarrackLab* laboratory = lab(west, Vec2(9.0f, 9.0f));
  BattleMessage research = command(kActionTechUpgrade, west, laboratory->getUnitId());
  research.technologyId = 7999;
  logic->messageTechUpgrade(research);
  EXPECT_EQ(laboratory->getResearchNum(), 0);
  EXPECT_EQ(services.tips.back(), "research refused 2 ");
}

// ---------------------------------------------------------------------------
// The queue strip

TEST_F(ProductionTest, StripShowsTheFrontIconRingSecondsAndCount) {
  // The frame cache is shared by the whole process, so the icon registered here is removed at the
  // end of the test.
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  const std::string riflemanIcon = "battleUI/createNode/soldier/21001.png";
  frames.addSpriteFrame(engine::SpriteFrame::create(nullptr, "", engine::Rect(0, 0, 8, 8), false, Vec2(),
                                                    engine::Size(8, 8)),
                        riflemanIcon);
  engine::RefPtr<MakeReaearchQueueUI> strip(MakeReaearchQueueUI::create());
  ASSERT_TRUE(strip);
  // Each entry holds the type, a number not used here, the remaining and the full time in ms, and
  // whether it has started.
  std::deque<SoldierMakeData> queue = {{kRifleman, 0, 4900, 5000, true}, {kRifleman, 0, 5000, 5000, false},
                                       {kRifleman, 0, 5000, 5000, false}};
  strip->updateQueue(&queue, nullptr);
  EXPECT_TRUE(strip->isVisible());
  EXPECT_EQ(strip->getIcon()->getSpriteFrame(), frames.getSpriteFrameByName(riflemanIcon));
  // 100 of 5000 ms are done, which is 2 %. The label cuts the remaining 4900 ms down to 4 whole
  // seconds, and the count of 3 includes the entry in front.
  EXPECT_FLOAT_EQ(strip->getRing()->getPercentage(), 2.0f);
  EXPECT_EQ(strip->getTimeLabel()->getString(), "4");
  EXPECT_EQ(strip->getCountLabel()->getString(), "3");
  // Below one second the label shows 0, as the time is not rounded up.
  queue.front().remainingMs = 999;
  strip->updateQueue(&queue, nullptr);
  EXPECT_EQ(strip->getTimeLabel()->getString(), "0");
  // A type without a picture keeps the previous icon; an entry not started shows 0 %.
  queue = {{kTank, 0, 1000, 1000, false}};
  strip->updateQueue(&queue, nullptr);
  EXPECT_EQ(strip->getIcon()->getSpriteFrame(), frames.getSpriteFrameByName(riflemanIcon));
  EXPECT_FLOAT_EQ(strip->getRing()->getPercentage(), 0.0f);
  EXPECT_EQ(strip->getCountLabel()->getString(), "1");
  const std::deque<ResearchData> research = {{kTech, 250, 500, true}};
  // The strip serves both queues: the caller passes the one it has and null for the other. With
  // 250 of 500 ms left the ring stands at half.
  strip->updateQueue(nullptr, &research);
  EXPECT_FLOAT_EQ(strip->getRing()->getPercentage(), 50.0f);
  queue.clear();
  strip->updateQueue(&queue, nullptr);
  EXPECT_FALSE(strip->isVisible()) << "an empty queue hides the strip";
  frames.removeSpriteFrameByName(riflemanIcon);
}

TEST_F(ProductionTest, OnlyTheLocalPlayersBuildingsShowTheirQueues) {
  unittest::LayerScene scene;
  // The scene has to be set before the buildings are born, because that is when the strips are
  // made.
  logic->setScene(&scene);
  Barrack* own = barrack(west, Vec2(5.0f, 5.0f));
  Barrack* theirs = barrack(east, Vec2(12.0f, 12.0f));
  BarrackLab* laboratory = lab(west, Vec2(9.0f, 5.0f));
  ASSERT_NE(own->getQueueStrip(), nullptr);
  // East's barrack has no strip at all, rather than a hidden one, so code that reaches for a strip
  // must expect null.
  EXPECT_EQ(theirs->getQueueStrip(), nullptr);
  ASSERT_NE(laboratory->getQueueStrip(), nullptr);
  EXPECT_FALSE(own->getQueueStrip()->isVisible());
  EXPECT_EQ(own->getQueueStrip()->getPosition(), Vec2(-30.0f, 50.0f));
  EXPECT_EQ(laboratory->getQueueStrip()->getPosition(), Vec2(-50.0f, 60.0f));
  runTicks(1);
  own->addSoldier(kRifleman, 0);
  laboratory->addResearch(kTech);
  runTicks(2);
  EXPECT_TRUE(own->getQueueStrip()->isVisible());
  EXPECT_EQ(own->getQueueStrip()->getCountLabel()->getString(), "1");
  EXPECT_TRUE(laboratory->getQueueStrip()->isVisible());
  own->removeSoldier(kRifleman);
  // Removing the last entry does not hide the strip by itself; the next tick updates it.
  runTicks(1);
  EXPECT_FALSE(own->getQueueStrip()->isVisible());
  // Without a scene there is nothing to show a strip on.
  logic->setScene(nullptr);
  EXPECT_EQ(barrack(west, Vec2(14.0f, 5.0f))->getQueueStrip(), nullptr);
}

// The vehicle factory's HP bar sits lower than the other buildings'.
TEST_F(ProductionTest, TheVehicleFactoryPlacesItsHitPointBarLower) {
  unittest::LayerScene scene;
  logic->setScene(&scene);
  Barrack* infantry = barrack(west, Vec2(5.0f, 5.0f));
  Building* vehicles = static_cast<Building*>(born(unittype::kChariotFactory, west, Vec2(12.0f, 12.0f)));
  for (Building* building : {static_cast<Building*>(infantry), vehicles}) {
    building->selected();
    ASSERT_NE(building->getHPBar(), nullptr);
    EXPECT_TRUE(building->getHPBar()->isVisible());
  }
  // The bar stands at -42 for the barrack and at -16.8 * 2 = -33.6 for the factory.
  EXPECT_FLOAT_EQ(infantry->getHPBar()->getPositionY(), -21.0f * 2);
  EXPECT_FLOAT_EQ(vehicles->getHPBar()->getPositionY(), -16.8f * 2);
  vehicles->unselected();
  vehicles->selected();
  // Selecting a second time must set the position anew and not add the offset to the old one.
  EXPECT_FLOAT_EQ(vehicles->getHPBar()->getPositionY(), -16.8f * 2) << "shown again in the same place";
  EXPECT_FLOAT_EQ(vehicles->getHPBar()->getPositionX(), 0.0f);
  // The scene is a local of this test and is gone before the fixture's logic, so the logic must
  // drop it here.
  logic->setScene(nullptr);
}

}  // namespace
