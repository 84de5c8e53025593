// The fight-status machine on the test ground: every transition the unit base
// makes by itself, then the chases, holds and revenges whose details matter.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CombatTestKit.h"
#include "battle/crowd/RVOSimulator.h"

namespace combattest {
namespace {

using engine::Vec2;

class FightStatus : public CombatFixture {
 protected:
  void SetUp() override {
    loadTestGround();
    soldierRow(kRifleman);
    gunRow();
  }
  // A west soldier on open ground, its fight status set, before its first think tick.
  Unit* soldier(const Vec2& tile, int32_t status) {
    Unit* unit = born(kRifleman, west, tile);
    unit->setFightStatus(status);
    return unit;
  }
  bool hasWaypointAt(const Unit* unit, const Vec2& point) const {
    for (const Vec2& waypoint : unit->getWaypoints()) {
      if (waypoint == point) return true;
    }
    return false;
  }
};

// The three actors of a transition: the unit watched, an enemy and an ally.
struct Actors {
  FightStatus* test = nullptr;
  Unit* self = nullptr;
  Unit* foe = nullptr;
  Unit* ally = nullptr;
};

struct TransitionCase {
  std::string name;
  int32_t from;
  // Sets the scene up and makes the event happen; the watched unit's think
  // tick follows.
  std::function<void(Actors&)> event;
  int32_t to;
};

class Transition : public FightStatus, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(Transition, LeadsToTheExpectedStatus) {
  const TransitionCase& c = GetParam();
  runTicks(1);
  Actors actors;
  actors.test = this;
  actors.self = soldier(Vec2(11.5f, 16.5f), c.from);
  // Beyond the hate range (7.4 tiles), within sight (8).
  actors.foe = born(kRifleman, east, Vec2(4.5f, 12.5f));
  actors.foe->setFightStatus(kFightHold);
  actors.foe->getMutableEffectInfo().disabled = true;  // it does not fight back by itself
  c.event(actors);
  runTicks(1);
  EXPECT_EQ(actors.self->getFightStatus(), c.to);
}

// Waypoint and movement helpers of the rows.
void waitHere(Unit* unit) {
  unit->clearWaypoints();
  unit->addWaypoint(unit->getPosition());
  unit->setMovePending(true);
}

const TransitionCase kTransitions[] = {
    {"MoveThatCannotMoveTurnsNormal", kFightMove, [](Actors& a) { a.self->setOperatingLock(true); }, kFightNormal},
    {"MoveWhoseWaypointsAreUsedUpTurnsNormal", kFightMove, [](Actors& a) { waitHere(a.self); }, kFightNormal},
    {"MoveWithAttackWhoseWaypointsAreUsedUpTurnsNormal", kFightMoveWithAttack,
     [](Actors& a) { waitHere(a.self); }, kFightNormal},
    {"AttackThatCannotFightTurnsNormal", kFightAttack,
     [](Actors& a) {
       a.self->setTarget(a.foe, 0);
       a.self->getMutableEffectInfo().disabled = true;
     },
     kFightNormal},
    {"AttackOnALostTargetStandingTurnsNormal", kFightAttack,
     [](Actors& a) {
       a.self->setTarget(a.foe, 0);
       a.foe->setHp(0);
     },
     kFightNormal},
    {"AttackOnALostTargetWalkingTurnsMoveWithAttack", kFightAttack,
     [](Actors& a) {
       a.self->setTarget(a.foe, 0);
       a.foe->setHp(0);
       // Out of the crowd it stays in its walking status.
       a.test->logic->getRvoSimulator().removeAgent(a.self->getCrowdAgent());
       a.self->setUnitStatus(kUnitStatusMove);
     },
     kFightMoveWithAttack},
    {"RevengeThatCannotFightTurnsMoveWithAttack", kFightRevengeAttack,
     [](Actors& a) {
       a.self->setTarget(a.foe, 0);
       a.self->getMutableEffectInfo().disabled = true;
     },
     kFightMoveWithAttack},
    {"RevengeOnALostTargetTurnsMoveWithAttack", kFightRevengeAttack,
     [](Actors& a) {
       a.self->setTarget(a.foe, 0);
       a.foe->setHp(0);
     },
     kFightMoveWithAttack},
    {"NormalHitByAnAnswerableAttackerTurnsRevenge", kFightNormal,
     [](Actors& a) { a.self->beAttacked(5, a.foe, a.test->east); }, kFightRevengeAttack},
    {"MoveWithAttackHitByAnAnswerableAttackerTurnsRevenge", kFightMoveWithAttack,
     [](Actors& a) { a.self->beAttacked(5, a.foe, a.test->east); }, kFightRevengeAttack},
    {"HoldHitStaysHold", kFightHold, [](Actors& a) { a.self->beAttacked(5, a.foe, a.test->east); }, kFightHold},
    {"NormalWithAnAllyHitSevenTilesAwayTurnsRevenge", kFightNormal,
     [](Actors& a) {
       a.ally = a.test->born(kRifleman, a.test->west, Vec2(11.5f, 9.5f));
       a.ally->setFightStatus(kFightHold);
       a.ally->beAttacked(5, a.foe, a.test->east);
     },
     kFightRevengeAttack},
    {"MoveWithAttackWithAnAllyHitTurnsRevenge", kFightMoveWithAttack,
     [](Actors& a) {
       a.ally = a.test->born(kRifleman, a.test->west, Vec2(11.5f, 15.5f));
       a.ally->setFightStatus(kFightHold);
       a.ally->beAttacked(5, a.foe, a.test->east);
     },
     kFightRevengeAttack},
    {"NormalWithAnAllyHitEightTilesAwayStaysNormal", kFightNormal,
     [](Actors& a) {
       a.ally = a.test->born(kRifleman, a.test->west, Vec2(11.5f, 8.5f));
       a.ally->setFightStatus(kFightHold);
       a.ally->beAttacked(5, a.foe, a.test->east);
     },
     kFightNormal},
    {"NormalAwayFromItsComeBackPointTurnsMoveWithAttack", kFightNormal,
     [](Actors& a) { a.self->setComeBackPoint(a.test->logic->getMapManager().tileToPoint(Vec2(13.5f, 16.5f))); },
     kFightMoveWithAttack},
};

INSTANTIATE_TEST_SUITE_P(Base, Transition, ::testing::ValuesIn(kTransitions),
                         [](const ::testing::TestParamInfo<TransitionCase>& info) { return info.param.name; });

// On Hold a unit with an enemy just out of range neither walks nor keeps it.
TEST_F(FightStatus, HoldWithAnEnemyJustOutOfRangeNeitherMovesNorKeepsIt) {
  runTicks(1);
  Unit* self = soldier(Vec2(11.5f, 16.5f), kFightHold);
  // 5.01 tiles from the unit's tile to the nearest point of the enemy.
  Unit* foe = born(kRifleman, east, Vec2(11.5f, 10.99f));
  foe->getMutableEffectInfo().disabled = true;
  const Vec2 start = self->getPosition();
  runTicks(20);
  EXPECT_EQ(self->getPosition(), start);
  EXPECT_EQ(self->getTarget(0), nullptr);
  EXPECT_EQ(self->getFightStatus(), kFightHold);
  EXPECT_EQ(services.shots, 0);
}

// An Attack order on a target beyond view: one chase; when its time has
// passed and the target is still out of sight, the order is given up. The
// target stands in the walled pocket, which no road reaches.
TEST_F(FightStatus, AnAttackBeyondViewChasesOnceThenGivesUp) {
  CFGUnit& row = CFGUnit::array.front();
  row.viewRange = 1;
  row.maxRange = 1;
  runTicks(1);
  Unit* self = soldier(Vec2(16.5f, 12.5f), kFightAttack);
  Unit* foe = born(kRifleman, east, Vec2(7.5f, 10.5f));
  foe->getMutableEffectInfo().disabled = true;
  self->setTarget(foe, 0);
  runTicks(1);
  const int32_t chaseEnd = self->getChaseTime();
  ASSERT_GT(chaseEnd, logic->getBattleTime()) << "the chase was planned";
  const Vec2 start = self->getPosition();
  ASSERT_TRUE(runUntil([&] { return self->getFightStatus() != kFightAttack; }, 30000));
  EXPECT_GE(logic->getBattleTime(), chaseEnd);
  EXPECT_EQ(self->getTarget(0), nullptr);
  EXPECT_EQ(self->getFightStatus(), kFightNormal);
  EXPECT_NE(self->getPosition(), start);
  EXPECT_EQ(self->getChaseTime(), 0);
}

// A unit in Normal chases a target beyond its firing range, walks into range
// and fires; the target was found by the search, not ordered.
TEST_F(FightStatus, NormalChasesAnEnemyInHateRangeAndFires) {
  runTicks(1);
  Unit* self = soldier(Vec2(11.5f, 16.5f), kFightNormal);
  Unit* foe = born(kRifleman, east, Vec2(11.5f, 10.5f));  // 5.5 tiles: hate 7, range 5
  foe->getMutableEffectInfo().disabled = true;
  ASSERT_TRUE(runUntil([&] { return services.shots > 0; }, 10000));
  EXPECT_EQ(self->getTarget(0), foe);
  EXPECT_TRUE(self->isInFiringRange(foe));
}

// The revenge on an attacker that dies ends in MoveWithAttack with the point
// where the unit was hit queued: the march back resumes from there.
TEST_F(FightStatus, ARevengeOnADeadAttackerQueuesThePointOfTheHit) {
  runTicks(1);
  Unit* self = soldier(Vec2(11.5f, 16.5f), kFightNormal);
  Unit* foe = born(kRifleman, east, Vec2(11.5f, 9.5f));
  foe->getMutableEffectInfo().disabled = true;
  const Vec2 hitAt = self->getPosition();
  self->beAttacked(5, foe, east);
  ASSERT_EQ(self->getFightStatus(), kFightRevengeAttack);
  EXPECT_EQ(self->getTarget(0), foe);
  EXPECT_TRUE(hasWaypointAt(self, hitAt));
  runTicks(3);  // the chase toward the attacker begins
  foe->setHp(0);
  runTicks(1);
  EXPECT_EQ(self->getFightStatus(), kFightMoveWithAttack);
  ASSERT_FALSE(self->getWaypoints().empty());
  EXPECT_EQ(self->getWaypoints().front(), hitAt);
  // Once its walking code asks for a plan, it walks back to where it was hit.
  ASSERT_TRUE(runUntil([&] { return self->getFightStatus() == kFightNormal; }, 20000));
  const Vec2 off = self->getPosition() - hitAt;
  EXPECT_LT(off.x * off.x + off.y * off.y, 1.0f);
}

// A hit by an attacker that the unit cannot answer makes a unit in Normal
// escape, away from the attacker; one whose target can shoot back keeps it.
TEST_F(FightStatus, AnUnanswerableHitMakesTheUnitEscape) {
  CFGUnit& flierRow = soldierRow(kFlier);
  flierRow.moveType = kMoveAir;
  CFGUnit& groundOnly = soldierRow(kBug);
  groundOnly.airBulletId = 0;
  runTicks(1);
  Unit* self = born(kBug, west, Vec2(11.5f, 14.5f));
  Unit* flier = born(kFlier, east, Vec2(11.5f, 17.5f));
  flier->setOperatingLock(true);
  const Vec2 start = self->getTile();
  self->beAttacked(5, flier, east);
  EXPECT_EQ(self->getFightStatus(), kFightNormal);
  EXPECT_EQ(self->getUnitStatus(), kUnitStatusMove);
  EXPECT_NE(self->getComeBackPoint(), Vec2());
  runTicks(20);
  EXPECT_LT(self->getTile().y, start.y) << "it ran away from the attacker";
}

// Path planning: a waypoint equal to the position is dropped unplanned; a
// road that ends short replaces the waypoint with its end.
TEST_F(FightStatus, PlanningDropsReachedWaypointsAndKeepsARoadsEnd) {
  runTicks(1);
  Unit* self = soldier(Vec2(16.5f, 12.5f), kFightMove);
  const MapManager& map = logic->getMapManager();
  const Vec2 pocket = map.tileToPoint(Vec2(7.5f, 10.5f));
  self->clearWaypoints();
  self->addWaypoint(self->getPosition());
  self->addWaypoint(pocket);
  self->setMovePending(true);
  self->moveLogic();
  ASSERT_EQ(self->getWaypoints().size(), 1u);
  EXPECT_NE(self->getWaypoints().front(), pocket) << "the pocket cannot be reached";
  EXPECT_EQ(self->getWaypoints().front(), self->getRoad().back());
  EXPECT_EQ(self->getUnitStatus(), kUnitStatusMove);
}

}  // namespace
}  // namespace combattest
