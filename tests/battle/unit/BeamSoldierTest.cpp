// The beam soldiers: the mind controller's conversion and the space-time
// soldier's erasure (their timing, what the new unit keeps, contests for one
// target, the target freed when the caster dies, holder slots never naming a
// released beam), and the space-time jump (its cost, the nearest standable
// tile, its cooldown display).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "CombatTestKit.h"
#include "battle/unit/BulletHoldBeam.h"
#include "battle/unit/MindController.h"
#include "battle/unit/SpacetimeMan.h"

namespace combattest {
namespace {

using engine::Vec2;

constexpr int kBeam = 611;

class BeamSoldierTest : public CombatFixture {
 public:
  BeamSoldierTest() {
    CFGBullet& beam = gunRow(kBeam);  // instant: the hold starts in the firing tick
    beam.damage = 50;
    beamRow = &beam;
    for (UnitType type : {unittype::kMindController, unittype::kSpacetimeMan}) {
      CFGUnit& row = soldierRow(type);
      row.airBulletId = row.groundBulletId = kBeam;
      row.population = 1;
    }
    CFGUnit& tank = soldierRow(kTank);
    tank.hp = 400;
    tank.population = 3;
    tank.armourType = 3;
    soldierRow(kRifleman);
  }
  // A quiet enemy that neither fires nor walks by itself.
  Unit* quiet(UnitType type, BattlePlayer* owner, const Vec2& tile) {
    Unit* unit = born(type, owner, tile);
    unit->setFightStatus(kFightHold);
    unit->getMutableEffectInfo().disabled = true;
    return unit;
  }
  // A caster holding its ground west of the target.
  BeamSoldier* caster(UnitType type, const Vec2& tile = Vec2(10.5f, 10.5f)) {
    auto* soldier = dynamic_cast<BeamSoldier*>(born(type, west, tile));
    EXPECT_NE(soldier, nullptr);
    soldier->setFightStatus(kFightHold);
    return soldier;
  }
  // Runs until the caster holds its target; the battle time of the hit.
  int32_t holdOn(BeamSoldier* soldier, Unit* target) {
    soldier->setTarget(target, 0);
    soldier->setFightStatus(kFightAttack);
    EXPECT_TRUE(runUntil([&] { return target->getEffectInfo().mindControlHolder != nullptr ||
                                      target->getEffectInfo().timeStopHolder != nullptr; },
                         3000));
    return logic->getBattleTime();
  }
  // The units of the list owned by `owner` of `type`, alive.
  std::vector<Unit*> alive(UnitType type, BattlePlayer* owner) const {
    std::vector<Unit*> found;
    for (LogicUnit* listed : logic->getUnits()) {
      Unit* unit = Unit::fromLogic(listed);
      if (unit->getType() == type && unit->getPlayer() == owner && unit->getHp() > 0) found.push_back(unit);
    }
    return found;
  }
  // No unit of the list has a holder slot naming anything but a listed beam.
  bool holdersNameListedBeams() const {
    const auto& bullets = logic->getBullets();
    for (LogicUnit* listed : logic->getUnits()) {
      const UnitEffectInfo& info = Unit::fromLogic(listed)->getEffectInfo();
      for (const Bullet* holder : {info.mindControlHolder, info.timeStopHolder}) {
        if (holder == nullptr) continue;
        if (std::find(bullets.begin(), bullets.end(), static_cast<const LogicUnit*>(holder)) == bullets.end()) {
          return false;
        }
      }
    }
    return true;
  }

  // A beam forced on a target another beam holds ends with its caster's stop.
  void secondBeamStopsItself(BeamSoldier* second, Unit* target, Bullet* holding) {
    BulletHoldBeam* beam = dynamic_cast<BulletHoldBeam*>(second->createBullet(target));
    ASSERT_NE(beam, nullptr);
    beam->retain();
    runTicks(1);
    EXPECT_EQ(beam->getHp(), 0) << "a beam of no caster ends by itself";
    EXPECT_EQ(target->getEffectInfo().mindControlHolder, holding) << "the first keeps the target";
    beam->release();
  }

  CFGBullet* beamRow = nullptr;
};

// d = 50 against 400 hit points maximum holds 8 s; d = 0 (armour factor 0)
// holds 10 s. The new unit keeps hit points, type and facing, gets a new id
// and counts toward the converter's population; the old owner loses a unit.
TEST_F(BeamSoldierTest, MindControlConvertsAfterTheHoldKeepingHitPointsAndFacing) {
  struct Row {
    const char* name;
    float armourFactor;
    int32_t holdMs;
  };
  for (const Row& row : {Row{"d = 50", 1.0f, 8000}, Row{"d = 0", 0.0f, 10000}}) {
    SCOPED_TRACE(row.name);
    beamRow->armourFactors[3] = row.armourFactor;
    freshBattle();
    runTicks(1);
    BeamSoldier* controller = caster(unittype::kMindController);
    Unit* tank = quiet(kTank, east, Vec2(12.5f, 10.5f));
    tank->setHp(250);
    tank->setDirection(5);
    const int32_t oldId = tank->getUnitId();
    tank->retain();
    const int32_t hit = holdOn(controller, tank);
    EXPECT_EQ(tank->getFightStatus(), kFightNormal);
    EXPECT_TRUE(tank->getEffectInfo().disabled);
    const int32_t populationBefore = west->getPopulation();
    ASSERT_TRUE(runUntil([&] { return tank->getHp() == 0; }, 11000));
    EXPECT_EQ(logic->getBattleTime() - hit, row.holdMs);
    const std::vector<Unit*> converted = alive(kTank, west);
    ASSERT_EQ(converted.size(), 1u);
    EXPECT_EQ(converted[0]->getHp(), 250) << "converted units keep their hit points";
    EXPECT_EQ(converted[0]->getDirection(), 5);
    EXPECT_NE(converted[0]->getUnitId(), oldId);
    EXPECT_EQ(west->getPopulation() - populationBefore, 3);
    EXPECT_EQ(east->getlossesUnitSum(), 1) << "the old owner sees a death";
    EXPECT_EQ(controller->getBeam(), nullptr) << "the controller stops once it converted";
    runTicks(1);
    EXPECT_TRUE(holdersNameListedBeams());
    tank->release();
  }
}

// Two controllers that cast at one target in one tick: the second beam to
// hit stops its own caster and changes nothing. A controller never takes a
// unit a time-stop beam holds.
TEST_F(BeamSoldierTest, AHeldTargetIsNeverTakenByASecondBeam) {
  runTicks(1);
  BeamSoldier* first = caster(unittype::kMindController);
  BeamSoldier* rival = caster(unittype::kMindController, Vec2(10.5f, 9.5f));
  Unit* tank = quiet(kTank, east, Vec2(12.5f, 10.5f));
  rival->setTarget(tank, 0);
  rival->setFightStatus(kFightAttack);
  holdOn(first, tank);
  Bullet* holding = tank->getEffectInfo().mindControlHolder;
  ASSERT_NE(holding, nullptr);
  BeamSoldier* winner = holding == first->getBeam() ? first : rival;
  BeamSoldier* loser = winner == first ? rival : first;
  ASSERT_EQ(holding, winner->getBeam());
  runTicks(1);
  EXPECT_EQ(loser->getBeam(), nullptr) << "the second beam to hit stops its own caster";
  EXPECT_EQ(tank->getEffectInfo().mindControlHolder, holding) << "the first keeps the target";

  BeamSoldier* second = caster(unittype::kMindController, Vec2(12.5f, 12.5f));
  EXPECT_FALSE(second->canAttack(tank)) << "the base rule refuses another caster's held unit";
  secondBeamStopsItself(second, tank, holding);

  BeamSoldier* eraser = caster(unittype::kSpacetimeMan, Vec2(10.5f, 12.5f));
  Unit* rifleman = quiet(kRifleman, east, Vec2(11.5f, 13.5f));
  holdOn(eraser, rifleman);
  EXPECT_NE(rifleman->getEffectInfo().timeStopHolder, nullptr);
  EXPECT_FALSE(second->canAttack(rifleman)) << "no controller takes a unit a space-time beam holds";
  EXPECT_FALSE(dynamic_cast<SpacetimeMan*>(caster(unittype::kSpacetimeMan, Vec2(9.5f, 12.5f)))->canAttack(rifleman));
  EXPECT_TRUE(eraser->canAttack(rifleman)) << "its own caster still may";
}

// Killing the controller frees its target at once; the beam leaves the list
// and no holder slot names it afterwards.
TEST_F(BeamSoldierTest, KillingTheCasterFreesTheTargetAndLeavesNoHolderBehind) {
  runTicks(1);
  BeamSoldier* controller = caster(unittype::kMindController);
  Unit* tank = quiet(kTank, east, Vec2(12.5f, 10.5f));
  tank->getMutableEffectInfo().disabled = false;
  tank->setFightStatus(kFightHold);
  holdOn(controller, tank);
  ASSERT_TRUE(tank->getEffectInfo().disabled);
  controller->setHp(0);
  controller->onDie(nullptr, nullptr);
  EXPECT_FALSE(tank->getEffectInfo().disabled) << "freed at once";
  EXPECT_EQ(tank->getEffectInfo().mindControlHolder, nullptr);
  runTicks(2);
  EXPECT_EQ(bulletsInFlight(), 0);
  EXPECT_TRUE(holdersNameListedBeams());
  EXPECT_EQ(tank->getType(), kTank);
  EXPECT_EQ(tank->getPlayer(), east);
}

// Time stop erases the target at the end time; its remaining hit points
// count as the caster's player's damage; no unit replaces it.
TEST_F(BeamSoldierTest, TimeStopErasesTheTargetAndCountsItsHitPointsAsDamage) {
  runTicks(1);
  BeamSoldier* eraser = caster(unittype::kSpacetimeMan);
  Unit* tank = quiet(kTank, east, Vec2(12.5f, 10.5f));
  tank->setHp(123);
  tank->retain();
  const int32_t hit = holdOn(eraser, tank);
  const uint32_t damageBefore = west->getCumulativeDamage();
  ASSERT_TRUE(runUntil([&] { return tank->getHp() == 0; }, 9000));
  EXPECT_EQ(logic->getBattleTime() - hit, 8000);
  EXPECT_EQ(west->getCumulativeDamage() - damageBefore, 123u);
  EXPECT_TRUE(alive(kTank, west).empty());
  EXPECT_TRUE(alive(kTank, east).empty());
  EXPECT_EQ(eraser->getBeam(), nullptr);
  tank->release();
}

class SpacetimeJumpTest : public BeamSoldierTest {
 public:
  void SetUp() override {
    loadTestGround();
    runTicks(1);
    jumper = dynamic_cast<SpacetimeMan*>(born(unittype::kSpacetimeMan, west, Vec2(5.5f, 5.5f)));
    ASSERT_NE(jumper, nullptr);
  }
  void order(const Vec2& tile) {
    jumper->clearWaypoints();
    jumper->addWaypoint(logic->getMapManager().tileToPoint(tile));
    jumper->setFightStatus(kFightMove);
    jumper->setMovePending(true);
  }
  SpacetimeMan* jumper = nullptr;
};

// A tiny jump costs 250 ms; a longer one tile distance / speed. The soldier
// lands on the ordered point at once and acts again at its ready time.
TEST_F(SpacetimeJumpTest, TheJumpCostsTheWalkingTimeAndAtLeast250ms) {
  struct Row {
    const char* name;
    Vec2 to;
    int32_t cooldownMs;
  };
  for (const Row& row : {Row{"a tiny jump", Vec2(5.75f, 5.5f), 250}, Row{"six tiles at 2 a second", Vec2(11.75f, 5.5f), 3000}}) {
    SCOPED_TRACE(row.name);
    order(row.to);
    ASSERT_TRUE(runUntil([&] { return jumper->getCooldownLength() > 0; }, 1000));
    const int32_t jumped = logic->getBattleTime();
    EXPECT_EQ(jumper->getCooldownLength(), row.cooldownMs);
    EXPECT_EQ(jumper->getReadyTime(), jumped + row.cooldownMs);
    runTicks(1);
    EXPECT_EQ(jumper->getPosition(), logic->getMapManager().tileToPoint(row.to)) << "it lands at once";
    ASSERT_TRUE(runUntil([&] { return jumper->getCooldownLength() == 0; }, 4000));
    EXPECT_GE(logic->getBattleTime(), jumped + row.cooldownMs);
  }
}

// An order onto an unstandable tile lands on the nearest standable tile's
// centre; with no standable tile at all nothing happens.
TEST_F(SpacetimeJumpTest, AnUnstandableTileLandsOnTheNearestStandableCentre) {
  MapManager& map = logic->getMapManager();
  std::vector<Vec2> road;
  jumper->findRoad(road, map.tileToPoint(Vec2(7.5f, 5.5f)));
  ASSERT_EQ(road.size(), 2u) << "a standable point is jumped to as it is";
  EXPECT_EQ(road.back(), map.tileToPoint(Vec2(7.5f, 5.5f)));

  Unit* blocker = quiet(kTank, east, Vec2(7.5f, 5.5f));
  jumper->findRoad(road, map.tileToPoint(Vec2(7.5f, 5.5f)));
  ASSERT_EQ(road.size(), 2u);
  const Vec2 landing = map.pointToTile(road.back());
  EXPECT_FLOAT_EQ(landing.x - static_cast<float>(static_cast<int>(landing.x)), 0.5f) << "a tile's centre";
  EXPECT_FLOAT_EQ(landing.y - static_cast<float>(static_cast<int>(landing.y)), 0.5f);
  EXPECT_TRUE(map.canStand(static_cast<int>(landing.x), static_cast<int>(landing.y), jumper, 1))
      << landing.x << "," << landing.y;
  (void)blocker;

  for (int y = 0; y < map.getTilesPerSide(); ++y) {
    for (int x = 0; x < map.getTilesPerSide(); ++x) {
      if (TileData* tile = map.getTileData(x, y)) tile->block = 1;
    }
  }
  jumper->findRoad(road, map.tileToPoint(Vec2(7.5f, 5.5f)));
  EXPECT_TRUE(road.empty());
  const Vec2 before = jumper->getPosition();
  order(Vec2(9.5f, 9.5f));
  runTicks(3);
  EXPECT_EQ(jumper->getPosition(), before) << "no jump";
  EXPECT_EQ(jumper->getCooldownLength(), 0);
}

// The cooldown bar shows only for jumps over a second, and goes once the
// soldier is ready.
TEST_F(SpacetimeJumpTest, TheCooldownShowsOnlyForJumpsOverASecond) {
  unittest::LayerScene scene;
  logic->setScene(&scene);
  order(Vec2(6.25f, 5.5f));  // 0.375 s
  ASSERT_TRUE(runUntil([&] { return jumper->getCooldownLength() > 0; }, 1000));
  runTicks(1);
  EXPECT_FALSE(jumper->isCooldownShown());
  ASSERT_TRUE(runUntil([&] { return jumper->getCooldownLength() == 0; }, 1000));
  order(Vec2(12.25f, 5.5f));  // 3 s
  ASSERT_TRUE(runUntil([&] { return jumper->isCooldownShown(); }, 1000));
  ASSERT_TRUE(runUntil([&] { return !jumper->isCooldownShown(); }, 4000));
  EXPECT_EQ(jumper->getCooldownLength(), 0);
  logic->setScene(nullptr);
}

}  // namespace
}  // namespace combattest
