// Orders on real units: the command executors set fight statuses, targets and
// waypoints, and the units then walk, fight, hold or hold their fire by their
// own fight-status handlers on the test ground.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CombatTestKit.h"
#include "battle/logic/BattleMessage.h"

namespace combattest {
namespace {

using engine::Vec2;

class UnitOrders : public CombatFixture {
 protected:
  UnitOrders() {
    soldierRow(kRifleman);
    gunRow();
    loadTestGround();
    runTicks(1);
  }

  // An enemy that stands and never fires back by itself.
  Unit* target(const Vec2& tile) {
    Unit* enemy = born(kRifleman, east, tile);
    enemy->setFightStatus(kFightHold);
    enemy->getMutableEffectInfo().disabled = true;  // quiet; a carried unit would be invincible
    return enemy;
  }

  void order(int32_t action, const std::vector<int32_t>& ids, const std::vector<Vec2>& tiles = {},
             int32_t targetId = 0) {
    BattleMessage message;
    message.action = action;
    message.playerId = west->getPlayerId();
    message.battleTime = logic->getBattleTime();
    message.unitIds = ids;
    message.points = tiles;
    message.targetId = targetId;
    logic->msgExecute(message);
  }

  static float tilesBetween(const Vec2& a, const Vec2& b) {
    const Vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
  }
};

// A move walks past an enemy in range without a shot; the same road as an
// attack-move stops to fire at it.
TEST_F(UnitOrders, AMoveHoldsItsFireWhereAnAttackMoveFights) {
  struct Row {
    int32_t action;
    bool fires;
  } rows[] = {{kActionMove, false}, {kActionMoveWithAttack, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.action);
    Unit* walker = born(kRifleman, west, Vec2(6.5f, 15.5f));
    Unit* enemy = target(Vec2(11.5f, 12.5f));
    const int shotsBefore = services.shots;
    const Vec2 goal(15.5f, 10.5f);
    order(row.action, {walker->getUnitId()}, {goal});
    EXPECT_EQ(walker->getFightStatus(), row.action == kActionMove ? kFightMove : kFightMoveWithAttack);
    bool firedWhileMoving = false;
    runUntil(
        [&] {
          firedWhileMoving |= services.shots > shotsBefore && walker->getFightStatus() != kFightNormal;
          return walker->getFightStatus() == kFightNormal || enemy->getHp() < 1;
        },
        20000);
    EXPECT_EQ(firedWhileMoving, row.fires);
    if (!row.fires) {
      EXPECT_LT(tilesBetween(walker->getTile(), goal), 1.5f) << "it stopped short of its goal";
      EXPECT_EQ(enemy->getHp(), 100);
    } else {
      EXPECT_LT(enemy->getHp(), 100);
    }
    walker->setHp(0);
    enemy->setHp(0);
    runTicks(1);
  }
}

// An attack order on an enemy out of range chases it and fights it to its end;
// then the unit gives the order up and makes for the place the order named.
TEST_F(UnitOrders, AnAttackOrderChasesItsTargetToTheEnd) {
  Unit* attacker = born(kRifleman, west, Vec2(6.5f, 15.5f));
  Unit* enemy = target(Vec2(12.5f, 10.5f));
  ASSERT_FALSE(attacker->isInFiringRange(enemy));
  order(kActionAttack, {attacker->getUnitId()}, {}, enemy->getUnitId());
  EXPECT_EQ(attacker->getFightStatus(), kFightAttack);
  EXPECT_EQ(attacker->getTarget(0), enemy);
  const Vec2 place = enemy->getPosition();
  ASSERT_TRUE(runUntil([&] { return enemy->getHp() < 1; }, 30000));
  // The order ends; the unit then makes for the place the order named.
  runTicks(5);
  EXPECT_EQ(attacker->getTarget(0), nullptr);
  EXPECT_EQ(attacker->getFightStatus(), kFightMoveWithAttack);
  ASSERT_EQ(attacker->getWaypoints().size(), 1u);
  EXPECT_EQ(attacker->getWaypoints().front(), place);
}

// On Hold a unit stays on its tile with an enemy in its hate range; released to
// Normal it goes after it.
TEST_F(UnitOrders, HoldKeepsItsPlaceUntilNormalReleasesIt) {
  Unit* guard = born(kRifleman, west, Vec2(6.5f, 15.5f));
  Unit* enemy = target(Vec2(12.5f, 15.5f));  // 6 tiles: beyond range 5, within hate 7
  order(kActionHold, {guard->getUnitId()});
  EXPECT_EQ(guard->getFightStatus(), kFightHold);
  const Vec2 post = guard->getTile();
  runTicks(30);
  EXPECT_EQ(guard->getTile(), post);
  EXPECT_EQ(enemy->getHp(), 100);
  order(kActionNormal, {guard->getUnitId()});
  EXPECT_EQ(guard->getFightStatus(), kFightNormal);
  ASSERT_TRUE(runUntil([&] { return enemy->getHp() < 100; }, 10000));
  EXPECT_NE(guard->getTile(), post);
}

// Soldiers of a mission are real units of the sender that fight at once.
TEST_F(UnitOrders, MissionSoldiersJoinTheBattleAndFight) {
  Unit* enemy = target(Vec2(10.5f, 12.5f));
  BattleMessage message;
  message.action = kActionMissonAddSoldier;
  message.playerId = west->getPlayerId();
  message.unitIds = {0, 0};
  message.unitTypes = {kRifleman, kRifleman};
  message.points = {Vec2(7.5f, 12.5f), Vec2(7.5f, 13.5f)};
  const size_t before = logic->getUnits().size();
  logic->msgExecute(message);
  ASSERT_EQ(logic->getUnits().size(), before + 2);
  for (size_t i = before; i < before + 2; ++i) {
    const Unit* soldier = Unit::fromLogic(logic->getUnits()[i]);
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->getPlayer(), west);
    EXPECT_EQ(soldier->getFightStatus(), kFightNormal);
  }
  ASSERT_TRUE(runUntil([&] { return enemy->getHp() < 1; }, 10000));
}

}  // namespace
}  // namespace combattest
