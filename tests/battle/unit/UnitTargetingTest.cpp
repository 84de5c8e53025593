// Which targets a unit takes: the order of candidates (armed first, then
// those that can hit the searcher, then the nearer; ties to the later unit of
// the list), who may be attacked at all, the chase list, and the expected hit
// points that keep shooters off a target already doomed by bullets in flight.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CombatTestKit.h"
#include "battle/unit/BulletManager.h"

namespace combattest {
namespace {

using engine::Vec2;

constexpr UnitType kArmed = kTrooper;  // shoots ground and air
constexpr UnitType kUnarmed = kBug;    // no bullet at all
constexpr UnitType kAirOnly = kTank;   // shoots fliers only

// A searcher at (10, 10) of the west and the candidates a case places.
struct Arena {
  CombatFixture* fixture = nullptr;
  Unit* searcher = nullptr;
  std::vector<Unit*> candidates;
  Unit* add(UnitType type, float x, float y, BattlePlayer* owner = nullptr);
};

struct ChoiceCase {
  std::string name;
  bool allowChase;
  std::function<void(Arena&)> arrange;
  // Indexes into the candidates of the units found, in order.
  std::vector<int> expected;
};

class TargetChoice : public CombatFixture, public ::testing::WithParamInterface<ChoiceCase> {
 protected:
  void SetUp() override {
    soldierRow(kRifleman);
    soldierRow(kArmed);
    CFGUnit& unarmed = soldierRow(kUnarmed);
    unarmed.airBulletId = 0;
    unarmed.groundBulletId = 0;
    CFGUnit& airOnly = soldierRow(kAirOnly);
    airOnly.groundBulletId = 0;
    soldierRow(kFlier).moveType = kMoveAir;
    // A building of 6 x 6 tiles: its edge is 3 tiles nearer than its tile.
    CFGUnit& depot = tables.addUnit(kDepot, 400);
    depot.width = depot.height = depot.blockWidth = depot.blockHeight = 6;
    gunRow();
  }
};

Unit* Arena::add(UnitType type, float x, float y, BattlePlayer* owner) {
  Unit* unit = fixture->born(type, owner != nullptr ? owner : fixture->east, Vec2(x, y));
  candidates.push_back(unit);
  return unit;
}

TEST_P(TargetChoice, FindsTheExpectedUnits) {
  const ChoiceCase& c = GetParam();
  Arena arena;
  arena.fixture = this;
  arena.searcher = born(kRifleman, west, Vec2(10.0f, 10.0f));
  c.arrange(arena);
  const std::vector<Unit*> found = arena.searcher->findTarget(c.allowChase);
  std::vector<int> indexes;
  for (const Unit* unit : found) {
    int index = -1;
    for (size_t i = 0; i < arena.candidates.size(); ++i) {
      if (arena.candidates[i] == unit) index = static_cast<int>(i);
    }
    indexes.push_back(index);
  }
  EXPECT_EQ(indexes, c.expected);
}

const ChoiceCase kChoiceCases[] = {
    {"EqualDistanceGoesToTheLaterUnit", false,
     [](Arena& a) {
       a.add(kArmed, 13.0f, 10.0f);
       a.add(kArmed, 10.0f, 13.0f);
     },
     {1}},
    {"ArmedBeforeUnarmedThoughFarther", false,
     [](Arena& a) {
       a.add(kUnarmed, 12.0f, 10.0f);
       a.add(kArmed, 14.0f, 10.0f);
     },
     {1}},
    {"UnarmedOnlyWhenNoArmedOneIsInRange", true,
     [](Arena& a) {
       a.add(kArmed, 16.0f, 10.0f);  // beyond the firing range, within the hate range
       a.add(kUnarmed, 13.0f, 10.0f);
     },
     {1}},
    {"OneThatCanHitTheSearcherFirst", false,
     [](Arena& a) {
       a.add(kAirOnly, 11.0f, 10.0f);  // cannot hit a unit on the ground
       a.add(kArmed, 14.0f, 10.0f);
     },
     {1}},
    {"NearerFirst", false,
     [](Arena& a) {
       a.add(kArmed, 14.0f, 10.0f);
       a.add(kArmed, 12.0f, 10.0f);
     },
     {1}},
    {"ExpectedHitPointsUsedUpAreSkipped", false,
     [](Arena& a) {
       a.add(kArmed, 12.0f, 10.0f)->setExpectHp(0);
       a.add(kArmed, 14.0f, 10.0f);
     },
     {1}},
    {"StealthedNeverEvenInRange", true,
     [](Arena& a) { a.add(kArmed, 12.0f, 10.0f)->setStealthFlag(true); },
     {}},
    {"OwnTeamAndInvincibleNever", true,
     [](Arena& a) {
       a.add(kArmed, 12.0f, 10.0f, a.fixture->west);
       a.add(kArmed, 13.0f, 10.0f)->getMutableEffectInfo().invincible = true;
     },
     {}},
    {"ChaseListGivesTheBestOneAlone", true,
     [](Arena& a) {
       a.add(kArmed, 16.5f, 10.0f);
       a.add(kArmed, 16.0f, 10.0f);
     },
     {1}},
    {"NoChaseWhenNotAsked", false, [](Arena& a) { a.add(kArmed, 16.0f, 10.0f); }, {}},
    {"NoChaseOnHold", true,
     [](Arena& a) {
       a.searcher->setFightStatus(kFightHold);
       a.add(kArmed, 16.0f, 10.0f);
     },
     {}},
    {"NoChaseForAUnitThatCannotMove", true,
     [](Arena& a) {
       a.searcher->setOperatingLock(true);
       a.add(kArmed, 16.0f, 10.0f);
     },
     {}},
    {"NoChaseOnceOneIsInRange", true,
     [](Arena& a) {
       a.add(kArmed, 16.0f, 10.0f);
       a.add(kUnarmed, 12.0f, 10.0f);
       a.add(kArmed, 16.0f, 10.5f);
     },
     {1}},
    {"NothingBeyondTheHateRange", true, [](Arena& a) { a.add(kArmed, 18.0f, 10.0f); }, {}},
    {"ALargeBuildingIsInRangeByItsEdge", false, [](Arena& a) { a.add(kDepot, 16.0f, 10.0f); }, {0}},
    {"ALargeBuildingBeyondRangeByItsEdge", false, [](Arena& a) { a.add(kDepot, 18.5f, 10.0f); }, {}},
};

INSTANTIATE_TEST_SUITE_P(Rules, TargetChoice, ::testing::ValuesIn(kChoiceCases),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

class TargetRules : public TargetChoice {};

// A unit held by a mind-control bullet is a target for that bullet's source only.
TEST_F(TargetRules, AMindControlledUnitIsATargetOnlyForItsHoldersSource) {
  Unit* searcher = born(kRifleman, west, Vec2(10.0f, 10.0f));
  Unit* other = born(kRifleman, west, Vec2(9.0f, 10.0f));
  Unit* held = born(kArmed, east, Vec2(12.0f, 10.0f));
  Bullet* hold = BulletManager::instance(true)->create(other, kGun, MuzzleData(), held, 0);
  ASSERT_NE(hold, nullptr);
  held->getMutableEffectInfo().mindControlHolder = hold;
  EXPECT_FALSE(searcher->canAttack(held));
  EXPECT_TRUE(other->canAttack(held));
  held->getMutableEffectInfo().mindControlHolder = nullptr;
  EXPECT_TRUE(searcher->canAttack(held));
}

// Bullets book their damage against the target's expected hit points; the
// booking stops counting a little over a second after it was made.
TEST_F(TargetRules, ABookedTargetIsACandidateAgainOnlyAfterASecond) {
  Unit* searcher = born(kRifleman, west, Vec2(10.0f, 10.0f));
  searcher->setFightStatus(kFightHold);  // keeps the searcher from taking or shooting it meanwhile
  searcher->setOperatingLock(true);
  Unit* target = born(kArmed, east, Vec2(12.0f, 10.0f));
  runTicks(1);
  target->setExpectHp(0);
  const int32_t booked = logic->getBattleTime();
  while (logic->getBattleTime() < booked + 1000) runTicks(1);
  EXPECT_EQ(logic->getBattleTime(), booked + 1000);
  EXPECT_TRUE(searcher->findTarget(false).empty()) << "1000 ms after the booking";
  runTicks(1);
  EXPECT_EQ(target->getExpectHp(), target->getHp());
  const std::vector<Unit*> found = searcher->findTarget(false);
  ASSERT_EQ(found.size(), 1u) << "1100 ms after the booking";
  EXPECT_EQ(found.front(), target);
}

// The area search walks the list in order and cuts a longer list after sorting.
TEST_F(TargetRules, TheAreaSearchKeepsListOrderAndCutsTheBest) {
  Unit* searcher = born(kRifleman, west, Vec2(10.0f, 10.0f));
  Unit* far = born(kArmed, east, Vec2(12.0f, 12.0f));
  Unit* near = born(kArmed, east, Vec2(11.0f, 11.0f));
  born(kArmed, east, Vec2(16.0f, 16.0f));  // out of the area
  const std::vector<Unit*> all = searcher->findTarget(Vec2(11.0f, 11.0f), 2, 5, nullptr);
  EXPECT_EQ(all, (std::vector<Unit*>{far, near}));
  const std::vector<Unit*> best = searcher->findTarget(Vec2(11.0f, 11.0f), 2, 1, nullptr);
  EXPECT_EQ(best, (std::vector<Unit*>{near}));
  EXPECT_EQ(searcher->findTarget(Vec2(11.0f, 11.0f), 2, 5, far), (std::vector<Unit*>{near}));
  // A building whose tile is 5 tiles off but whose edge is 2.
  Unit* depot = born(kDepot, east, Vec2(11.0f, 4.0f));
  EXPECT_EQ(searcher->findTarget(Vec2(11.0f, 9.0f), 2, 5, nullptr), (std::vector<Unit*>{near, depot}));
}

// A soldier that searches for targets in range in each of its frames and keeps
// what the last search found.
class SearchingProbe final : public unittest::ProbeUnit {
 public:
  static SearchingProbe* create(UnitType type) { return initAutoreleased(new SearchingProbe(type)); }
  void battleUpdate(int index) override {
    ProbeUnit::battleUpdate(index);
    found = findTarget(false);
  }
  std::vector<Unit*> found;

 private:
  explicit SearchingProbe(UnitType type) : ProbeUnit(type, kUnitClassSoldier) {}
};

// A frame gathers its candidates within the reach of the largest block of the
// table as it stands in that frame: a block grown between two frames counts in
// the next one.
TEST_F(TargetRules, ABlockGrownBetweenFramesCountsInTheNextFrame) {
  CFGUnit* depotRow = nullptr;
  for (CFGUnit& listed : CFGUnit::array) depotRow = listed.id == kDepot ? &listed : depotRow;
  depotRow->width = depotRow->height = depotRow->blockWidth = depotRow->blockHeight = 1;
  SearchingProbe* searcher = SearchingProbe::create(kRifleman);
  searcher->setPlayer(west);
  searcher->setHp(100);
  searcher->setUnitId(logic->getOnlyUnitId());
  logic->addUnit(searcher, Vec2(10.0f, 10.0f));
  born(kDepot, east, Vec2(16.0f, 10.0f));  // 5.5 tiles to its edge
  born(kDepot, west, Vec2(2.0f, 2.0f));     // two sides with buildings: the battle goes on
  runTicks(2);
  ASSERT_FALSE(searcher->indexes.empty()) << "the searcher ran in the frames";
  EXPECT_TRUE(searcher->found.empty());
  // A depot placed now takes its block from the grown row: 3 tiles to its edge.
  depotRow->width = depotRow->height = depotRow->blockWidth = depotRow->blockHeight = 6;
  Unit* grown = born(kDepot, east, Vec2(10.0f, 16.0f));
  runTicks(1);
  EXPECT_EQ(searcher->found, std::vector<Unit*>{grown});
}

// Target check codes as the handlers read them, at the edges of the ranges.
TEST_F(TargetRules, CheckCodesAtTheEdgesOfViewAndRange) {
  CFGUnit* row = nullptr;
  for (CFGUnit& listed : CFGUnit::array) row = listed.id == kRifleman ? &listed : row;
  row->minRange = 1;
  Unit* searcher = born(kRifleman, west, Vec2(10.0f, 10.0f));
  struct Row {
    float x;
    int code;
  } rows[] = {
      {11.4f, Unit::kCheckOutOfRange},  // 0.9 tiles: inside the minimum range
      {11.5f, Unit::kCheckInRange},     // 1.0
      {15.5f, Unit::kCheckInRange},     // 5.0
      {15.51f, Unit::kCheckOutOfRange}, // 5.01
      {18.5f, Unit::kCheckOutOfRange},  // 8.0, the view
      {18.51f, Unit::kCheckBeyondView},
  };
  for (const Row& r : rows) {
    Unit* target = born(kArmed, east, Vec2(r.x, 10.0f));
    EXPECT_EQ(searcher->checkTarget(target), r.code) << "target at x " << r.x;
    target->setHp(0);
    EXPECT_EQ(searcher->checkTarget(target), Unit::kCheckDead);
  }
  EXPECT_EQ(searcher->checkTarget(nullptr), Unit::kCheckNoTarget);
  EXPECT_EQ(searcher->checkTarget(born(kArmed, west, Vec2(11.0f, 10.0f))), Unit::kCheckNotAttackable);
}

}  // namespace
}  // namespace combattest

namespace combattest {
namespace {

// Units aiming at each other hold each other: leaving the battle's list, a
// unit lets go of its targets, so two dead rivals are both freed.
TEST_F(TargetRules, RivalsThatDieTogetherAreBothFreed) {
  runTicks(1);
  const int destroyedBefore = unittest::ProbeUnit::destroyedCount();
  unittest::ProbeUnit* a = unittest::ProbeUnit::create(kRifleman);
  unittest::ProbeUnit* b = unittest::ProbeUnit::create(kRifleman);
  for (unittest::ProbeUnit* unit : {a, b}) {
    unit->setPlayer(unit == a ? west : east);
    unit->setUnitId(logic->getOnlyUnitId());
    logic->addUnit(unit, Vec2(unit == a ? 10.0f : 12.0f, 10.0f));
  }
  a->setTarget(b, 0);
  b->setTarget(a, 0);
  a->setHp(0);
  b->setHp(0);
  runTicks(1);
  EXPECT_TRUE(logic->getUnits().empty());
  EXPECT_EQ(unittest::ProbeUnit::destroyedCount(), destroyedBefore + 2);
}

}  // namespace
}  // namespace combattest
