// The vehicles' own rules: the flak tank's four-shot magazine, the
// apocalypse tank's split targets, the armoured vehicle's crew.
#include <gtest/gtest.h>

#include <typeindex>
#include <typeinfo>
#include <vector>

#include "CombatTestKit.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/unit/ApocalypseTank.h"
#include "battle/unit/ArmoredVehicle.h"
#include "battle/unit/BulletTypes.h"
#include "battle/unit/FlakTank.h"
#include "engine/sprite/Sprite.h"
#include "info/SettingInfo.h"
#include "support/PictureFrames.h"

namespace combattest {
namespace {

using engine::Vec2;

constexpr int kCannon = 502;

class VehicleFixture : public CombatFixture {
 protected:
  void SetUp() override {
    gunRow();
    gunRow(kCannon).damage = 30;
    soldierRow(unittype::kFlakTank);
    soldierRow(unittype::kApocalypseTank).groundBulletId = kCannon;
    soldierRow(kFlier).moveType = kMoveAir;
    soldierRow(kTrooper);
    soldierRow(kRifleman).population = 1;
    CFGUnit& carrier = soldierRow(unittype::kArmoredVehicle);
    carrier.population = 10;
    carrier.hp = 400;
    soldierRow(unittype::kMindController);
    soldierRow(unittype::kSpacetimeMan);
  }
  // A target that neither fires nor walks.
  Unit* victim(UnitType type, const Vec2& tile) {
    Unit* unit = born(type, east, tile);
    unit->setFightStatus(kFightHold);
    unit->getMutableEffectInfo().disabled = true;
    return unit;
  }
  std::vector<const Bullet*> bullets() const {
    std::vector<const Bullet*> listed;
    for (const LogicUnit* entry : logic->getBullets()) listed.push_back(static_cast<const Bullet*>(entry));
    return listed;
  }
};

// Three shots, then 1200 ms out of the attack status give back two shots
// (integer 1200 / 500): the next shot finds one in the magazine. After the
// fourth shot of a magazine the count is 0 and the next interval is a second
// longer.
TEST_F(VehicleFixture, TheFlakMagazineRefillsByWholeHalfSeconds) {
  runTicks(1);
  auto* flak = dynamic_cast<FlakTank*>(born(unittype::kFlakTank, west, Vec2(10.0f, 10.0f)));
  ASSERT_NE(flak, nullptr);
  flak->setFightStatus(kFightHold);
  flak->setOperatingLock(true);
  Unit* flier = born(kFlier, east, Vec2(12.0f, 10.0f));
  flier->getMutableEffectInfo().disabled = true;
  flak->setTarget(flier, 0);
  const int32_t base = flak->Unit::getAttackSpeed(true);
  EXPECT_EQ(flak->getAttackSpeed(true), base + 1000) << "a fresh magazine waits a second longer";
  flak->setUnitStatus(kUnitStatusAttack);
  for (int shot = 1; shot <= 3; ++shot) {
    flak->attack();
    EXPECT_EQ(flak->getBurstCount(), shot);
    EXPECT_EQ(flak->getAttackSpeed(true), base);
  }
  const int32_t stopped = logic->getBattleTime();
  flak->setUnitStatus(1);
  EXPECT_EQ(flak->getReloadStart(), stopped);
  runTicks(12);  // 1200 ms
  ASSERT_EQ(logic->getBattleTime() - stopped, 1200);
  flak->setUnitStatus(kUnitStatusAttack);
  flak->filledBullets();
  EXPECT_EQ(flak->getBurstCount(), 1);
  EXPECT_EQ(flak->getReloadStart(), 0);
  // A full magazine: shots two to four, then the count wraps to 0.
  flak->attack();
  flak->attack();
  EXPECT_EQ(flak->getBurstCount(), 3);
  flak->attack();
  EXPECT_EQ(flak->getBurstCount(), 0);
  EXPECT_EQ(flak->getAttackSpeed(true), base + 1000);
  // Less than 500 ms out of attack gives nothing back.
  flak->attack();
  flak->setUnitStatus(1);
  runTicks(4);
  flak->setUnitStatus(kUnitStatusAttack);
  flak->filledBullets();
  EXPECT_EQ(flak->getBurstCount(), 1);
}

// A flier in slot 0 and a ground unit in slot 2: the turret turns toward
// slot 2 (the cannon's target), the cannon fires at it, and the launchers'
// two shots both go to the flier, in slot order.
TEST_F(VehicleFixture, TheApocalypseTankAimsItsCannonAtTheGroundSlot) {
  runTicks(1);
  auto* tank = dynamic_cast<ApocalypseTank*>(born(unittype::kApocalypseTank, west, Vec2(10.0f, 10.0f)));
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(tank->getTargetsMax(), 3);
  EXPECT_EQ(tank->getGroundMax(), 1);
  EXPECT_EQ(tank->getAirMax(), 2);
  tank->setFightStatus(kFightMove);  // no pending move: its handler does nothing
  Unit* flier = victim(kFlier, Vec2(12.0f, 10.0f));
  Unit* ground = victim(kTrooper, Vec2(10.0f, 13.0f));
  tank->setTarget(flier, 0);
  EXPECT_FALSE(tank->hasGroundSoldier()) << "only air targets: no cannon";
  EXPECT_EQ(tank->getDirectionTarget(), flier);
  tank->setTarget(ground, 2);
  EXPECT_TRUE(tank->hasGroundSoldier());
  EXPECT_EQ(tank->getDirectionTarget(), ground);

  const int16_t towardGround =
      tank->directionByTagetPos(tank->tileToPoint(tank->getAttackTile(ground)), tank->getPosition());
  const int16_t towardFlier =
      tank->directionByTagetPos(tank->tileToPoint(tank->getAttackTile(flier)), tank->getPosition());
  ASSERT_NE(towardGround, towardFlier);
  ASSERT_NE(towardGround, tank->getDirectionGun());
  EXPECT_FALSE(tank->attackLogic()) << "it turns first";
  ASSERT_TRUE(runUntil([&] { return tank->attackLogic(); }, 3000));
  EXPECT_EQ(tank->getDirectionGun(), towardGround);
  const std::vector<const Bullet*> shots = bullets();
  ASSERT_EQ(shots.size(), 3u);
  const struct {
    const Unit* target;
    std::type_index kind;
  } expected[] = {{flier, typeid(BulletApocalypseTankAir)},
                  {ground, typeid(BulletApocalypseTank)},
                  {flier, typeid(BulletApocalypseTankAir)}};
  for (size_t i = 0; i < shots.size(); ++i) {
    EXPECT_EQ(shots[i]->getTarget(0), expected[i].target) << "shot " << i;
    EXPECT_EQ(std::type_index(typeid(*shots[i])), expected[i].kind) << "shot " << i;
  }
  EXPECT_EQ(shots[1]->getTypeId(), kCannon);
  EXPECT_EQ(shots[0]->getTypeId(), kGun);
}

// Shown, the cannon's picture (the turret's shot frames) plays only when a
// ground target is held; the launchers' shots at fliers leave the turret still.
TEST_F(VehicleFixture, TheApocalypseTankPlaysItsCannonOnlyAtAGroundTarget) {
  for (const char* status : {"stand", "attack"}) {
    testsupport::addFrames(std::string("ApocalypseTank/") + status + "/6/gun_%d.png", 3);
  }
  unittest::LayerScene scene;
  logic->setScene(&scene);
  SettingInfo::instance(true)->setEffectsOpen(true);
  runTicks(1);
  auto* tank = dynamic_cast<ApocalypseTank*>(born(unittype::kApocalypseTank, west, Vec2(10.0f, 10.0f)));
  ASSERT_NE(tank, nullptr);
  engine::Sprite* turret = tank->getSecondSprite();
  ASSERT_NE(turret, nullptr);
  tank->setFightStatus(kFightMove);
  tank->setTarget(victim(kFlier, Vec2(12.0f, 10.0f)), 0);
  tank->attack();
  EXPECT_EQ(turret->getNumberOfRunningActions(), 0u) << "air targets only: the cannon is still";
  tank->setTarget(victim(kTrooper, Vec2(10.0f, 13.0f)), 2);
  tank->setUnitStatus(kUnitStatusStand);
  tank->attack();
  EXPECT_EQ(turret->getNumberOfRunningActions(), 1u) << "a ground target: the cannon fires";
  logic->setScene(nullptr);
}

// The riflemen listed after `first` in the unit list.
std::vector<Unit*> riflemenAfter(const BattleLogic& logic, size_t first) {
  std::vector<Unit*> found;
  const std::vector<LogicUnit*>& units = logic.getUnits();
  for (size_t i = first; i < units.size(); ++i) {
    Unit* unit = Unit::fromLogic(units[i]);
    if (unit != nullptr && unit->getType() == kRifleman) found.push_back(unit);
  }
  return found;
}

// Population 10 fills two rings: the ten riflemen take the first ten places
// (the axes of ring 1, its diagonals, then the axes of ring 2), start on the
// wreck's tile, count toward the owner's population and walk to their places.
TEST_F(VehicleFixture, TheArmouredVehiclesCrewBailsOutOntoTwoRings) {
  loadTestGround();
  runTicks(1);
  // Open ground two tiles around the wreck.
  Unit* carrier = born(unittype::kArmoredVehicle, west, Vec2(16.5f, 10.5f));
  Unit* killer = born(kTrooper, east, Vec2(8.5f, 3.5f));
  killer->getMutableEffectInfo().disabled = true;
  carrier->setFightStatus(kFightHold);
  runTicks(1);
  west->addPopulation(10);
  const int populationBefore = west->getPopulation();
  const size_t listedBefore = logic->getUnits().size();
  carrier->setHp(0);
  carrier->onDie(killer, east);
  const std::vector<Unit*> crew = riflemenAfter(*logic, listedBefore);
  ASSERT_EQ(crew.size(), 10u);
  EXPECT_EQ(west->getPopulation(), populationBefore - 10 + 10) << "the vehicle's places go to its crew";
  const int places[10][2] = {{16, 11}, {16, 9}, {17, 10}, {15, 10}, {17, 11},
                             {15, 9},  {17, 9}, {15, 11}, {16, 12}, {16, 8}};
  int32_t lastId = carrier->getUnitId();
  for (size_t i = 0; i < crew.size(); ++i) {
    const Unit* rifleman = crew[i];
    const Vec2 place(static_cast<float>(places[i][0]) + 0.5f, static_cast<float>(places[i][1]) + 0.5f);
    EXPECT_EQ(rifleman->getPlayer(), west) << "rifleman " << i;
    EXPECT_GT(rifleman->getUnitId(), lastId) << "rifleman " << i;
    lastId = rifleman->getUnitId();
    EXPECT_EQ(rifleman->getTile(), Vec2(16.0f, 10.0f)) << "rifleman " << i;
    EXPECT_EQ(rifleman->getFightStatus(), kFightNormal) << "rifleman " << i;
    ASSERT_EQ(rifleman->getWaypoints().size(), 1u) << "rifleman " << i;
    EXPECT_EQ(rifleman->getWaypoints().front(), rifleman->tileToPoint(place)) << "rifleman " << i;
  }
  // Each one sets out for its place at its first idle think tick (where
  // the crowd of ten leaving one point lets it stand is the crowd's business).
  std::vector<bool> walked(crew.size(), false);
  EXPECT_TRUE(runUntil(
      [&] {
        bool all = true;
        for (size_t i = 0; i < crew.size(); ++i) {
          const Unit* rifleman = crew[i];
          const Vec2 place(static_cast<float>(places[i][0]) + 0.5f, static_cast<float>(places[i][1]) + 0.5f);
          if (rifleman->getFightStatus() == kFightMoveWithAttack && rifleman->getWaypoints().size() == 1 &&
              rifleman->getWaypoints().front() == rifleman->tileToPoint(place) && rifleman->getRoad().size() >= 1) {
            walked[i] = true;
          }
          all = all && walked[i];
        }
        return all;
      },
      1000))
      << "the crew walks to its places";
}

// Killed by a mind controller or a spacetime man, or without a killer: no crew.
TEST_F(VehicleFixture, TheArmouredVehicleReleasesNobodyForSomeKillers) {
  runTicks(1);
  const struct {
    const char* name;
    UnitType killer;  // 0: no killer
  } rows[] = {{"mind controller", unittype::kMindController},
              {"spacetime man", unittype::kSpacetimeMan},
              {"no killer", 0},
              {"rifleman", kRifleman}};
  for (const auto& row : rows) {
    Unit* carrier = born(unittype::kArmoredVehicle, west, Vec2(10.5f, 10.5f));
    Unit* killer = row.killer == 0 ? nullptr : victim(row.killer, Vec2(4.5f, 4.5f));
    const size_t listedBefore = logic->getUnits().size();
    carrier->setHp(0);
    carrier->onDie(killer, killer != nullptr ? east : nullptr);
    const size_t expected = row.killer == kRifleman ? 10u : 0u;
    EXPECT_EQ(riflemenAfter(*logic, listedBefore).size(), expected) << row.name;
    runTicks(1);  // the dead leave the lists
  }
}

}  // namespace
}  // namespace combattest
