// The further soldier types' own rules: the suicide tank's blasts, the jet
// fighter's racks, the robot's attack look, the transport plane's load, the
// spy that never flees, the spider's leap in the state hash, and the deaths
// of the tesla trooper and the spy, the same shown or caught up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatTestKit.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/unit/JFighter.h"
#include "battle/unit/Robot.h"
#include "battle/unit/Soldier.h"
#include "battle/unit/Spider.h"
#include "battle/unit/SuicideTank.h"
#include "battle/unit/TransportPlane.h"
#include "engine/sprite/Sprite.h"
#include "info/SettingInfo.h"
#include "support/PictureFrames.h"

namespace combattest {
namespace {

using engine::Vec2;

constexpr UnitType kSuicide = unittype::kSuicideTank;
constexpr int kBlast = 510;
constexpr int kShell = 511;
constexpr int kMissile = 512;
constexpr int kRobotGun = 513;
constexpr int kRobotFlak = 514;
constexpr int kBlastDamage = 50;
constexpr int kShellDamage = 30;

class SoldierTypesFixture : public CombatFixture {
 protected:
  void SetUp() override {
    gunRow();
    // The blast: instant, one tile around the tank, full damage.
    CFGBullet& blast = gunRow(kBlast);
    blast.damage = kBlastDamage;
    blast.bombRange = 1;
    // The shell: walks to its target's tile and hits four tiles around it.
    CFGBullet& shell = gunRow(kShell);
    shell.bulletType = Bullet::kTracking;
    shell.speed = 10.0f;
    shell.damage = kShellDamage;
    shell.bombRange = 4;
    CFGBullet& missile = gunRow(kMissile);
    missile.attackInterval = 0.4f;
    missile.actionTime = 0.1f;
    gunRow(kRobotGun);
    gunRow(kRobotFlak);
    CFGUnit& suicide = soldierRow(kSuicide);
    suicide.groundBulletId = kBlast;
    suicide.airBulletId = 0;
    suicide.maxRange = 1;
    CFGUnit& tank = soldierRow(kTank);
    tank.groundBulletId = kShell;
    tank.maxRange = 7;
    tank.viewRange = 9;
    CFGUnit& jet = soldierRow(unittype::kJFighter);
    jet.moveType = kMoveAir;
    jet.airBulletId = kMissile;
    jet.groundBulletId = 0;
    CFGUnit& robot = soldierRow(unittype::kRobot);
    robot.groundBulletId = kRobotGun;
    robot.airBulletId = kRobotFlak;
    soldierRow(kFlier).moveType = kMoveAir;
    soldierRow(kRifleman).population = 1;
    soldierRow(kTrooper);
    soldierRow(unittype::kSpy);
    soldierRow(unittype::kSpider);
    soldierRow(unittype::kMindController);
    soldierRow(unittype::kSpacetimeMan);
    CFGUnit& plane = soldierRow(unittype::kTransportPlane);
    plane.moveType = kMoveAir;
    plane.loadCapacity = 4;
    plane.airBulletId = plane.groundBulletId = 0;
    runTicks(1);
  }
  // A unit that neither fires nor walks.
  Unit* still(UnitType type, BattlePlayer* owner, const Vec2& tile, int hp = 100) {
    Unit* unit = born(type, owner, tile);
    unit->setHp(hp);
    unit->resetExpectHp();
    unit->setFightStatus(kFightHold);
    unit->getMutableEffectInfo().disabled = true;
    return unit;
  }
  int blastsInFlight() const {
    int count = 0;
    for (const LogicUnit* entry : logic->getBullets()) {
      const auto* bullet = static_cast<const Bullet*>(entry);
      count += bullet->getTypeId() == kBlast ? 1 : 0;
    }
    return count;
  }
  // Points the unit at its slot-0 target, so that its next attack logic fires at once.
  static void aim(Unit* unit) {
    const Vec2 at = unit->tileToPoint(unit->getAttackTile(unit->getTarget(0)));
    unit->setDirection(unit->directionByTagetPos(at, unit->getPosition()));
  }
};

// ---------------------------------------------------------------------------
// The suicide tank

// Killed by a mind controller, a spacetime soldier or nobody it only dies;
// killed by anything else it blows up where it stands, hurting its own side.
TEST_F(SoldierTypesFixture, TheSuicideTankExplodesWhenKilledExceptByTheBeamsOrByNobody) {
  const struct {
    const char* name;
    UnitType killer;  // 0: no killer
    int blasts;
  } rows[] = {{"mind controller", unittype::kMindController, 0},
              {"spacetime soldier", unittype::kSpacetimeMan, 0},
              {"no killer", 0, 0},
              {"rifleman", kRifleman, 1},
              {"another suicide tank", kSuicide, 1}};
  for (const auto& row : rows) {
    Unit* tank = still(kSuicide, west, Vec2(10.5f, 10.5f));
    Unit* ally = still(kRifleman, west, Vec2(11.5f, 10.5f));
    Unit* killer = row.killer == 0 ? nullptr : still(row.killer, east, Vec2(3.5f, 3.5f));
    tank->setHp(0);
    tank->onDie(killer, killer != nullptr ? east : nullptr);
    tank->dieAndRemoveSelf();
    EXPECT_EQ(blastsInFlight(), row.blasts) << row.name;
    EXPECT_FALSE(static_cast<SuicideTank*>(tank)->hasExploded()) << row.name;
    runTicks(1);  // the blast goes off in the bullet loop; the dead leave the lists
    EXPECT_EQ(ally->getHp(), 100 - row.blasts * kBlastDamage) << row.name << ": the blast spares no side";
    EXPECT_EQ(blastsInFlight(), 0) << row.name;
    ally->setHp(0);
    if (killer != nullptr) killer->setHp(0);
    runTicks(1);
  }
}

// An area shell kills the tank among other victims: the tank's blast waits
// for its turn in the bullet loop, so the shell's walk is not disturbed and
// every one of its victims, listed before the tank or after it, is hit once.
TEST_F(SoldierTypesFixture, ABlastSetOffInsideAnAreaHitLeavesEveryVictimHitOnce) {
  Unit* before = still(kRifleman, west, Vec2(10.5f, 7.5f));
  Unit* tank = still(kSuicide, west, Vec2(10.5f, 10.5f), 20);
  Unit* beside = still(kRifleman, west, Vec2(11.5f, 10.5f));
  Unit* after = still(kRifleman, west, Vec2(10.5f, 13.5f));
  Unit* shooter = born(kTank, east, Vec2(16.5f, 10.5f));
  shooter->setFightStatus(kFightAttack);
  shooter->setTarget(tank, 0);
  ASSERT_TRUE(runUntil([&] { return tank->getHp() == 0; }, 5000)) << "the shell reached the tank";
  EXPECT_EQ(before->getHp(), 100 - kShellDamage) << "listed before the tank";
  EXPECT_EQ(after->getHp(), 100 - kShellDamage) << "listed after the tank";
  EXPECT_EQ(beside->getHp(), 100 - kShellDamage - kBlastDamage) << "the shell, then the blast beside the tank";
  EXPECT_EQ(shooter->getHp(), 100);
  EXPECT_EQ(services.hits, 2) << "the shell and the blast";
}

// Its own attack kills it at once: the shot that follows is the only blast.
TEST_F(SoldierTypesFixture, TheSuicideTanksOwnAttackKillsItWithoutADeathBlast) {
  auto* tank = static_cast<SuicideTank*>(born(kSuicide, west, Vec2(10.5f, 10.5f)));
  tank->retain();  // read after the battle's sweep lets it go
  Unit* enemy = still(kRifleman, east, Vec2(11.5f, 10.5f), 500);
  Unit* ally = still(kRifleman, west, Vec2(10.5f, 11.5f));
  tank->setFightStatus(kFightAttack);
  tank->setTarget(enemy, 0);
  ASSERT_TRUE(runUntil([&] { return tank->getHp() == 0; }, 5000)) << "it attacked";
  EXPECT_TRUE(tank->hasExploded());
  EXPECT_EQ(services.shots, 1) << "one blast: the attack's";
  EXPECT_EQ(enemy->getHp(), 500 - kBlastDamage);
  EXPECT_EQ(ally->getHp(), 100 - kBlastDamage);
  runTicks(5);
  EXPECT_EQ(services.shots, 1);
  for (const LogicUnit* unit : logic->getUnits()) EXPECT_NE(unit, tank) << "the sweep dropped it";
  tank->release();
}

// ---------------------------------------------------------------------------
// The jet fighter

TEST_F(SoldierTypesFixture, TheJetFighterRestartsItsRacksAfterASecondIdleAndPausesAtMuzzleFour) {
  auto* jet = static_cast<JFighter*>(born(unittype::kJFighter, west, Vec2(10.5f, 10.5f)));
  jet->setFightStatus(kFightHold);
  jet->setOperatingLock(true);
  const int32_t base = jet->Aircraft::getAttackSpeed(true);
  ASSERT_EQ(base, 400);
  for (int32_t turn = 0; turn < JFighter::kMuzzles; ++turn) {
    jet->setMuzzleTurn(turn);
    EXPECT_EQ(jet->getAttackSpeed(true), turn == 4 ? 1000 : base) << "muzzle index " << turn;
  }
  Unit* flier = still(kFlier, east, Vec2(13.5f, 10.5f), 5000);
  jet->setTarget(flier, 0);
  aim(jet);
  const struct {
    const char* name;
    int32_t idleMs;
    int32_t turnAfter;
  } rows[] = {{"idle 999 ms", 999, 5}, {"idle 1000 ms", 1000, 2}};
  for (const auto& row : rows) {
    jet->setMuzzleTurn(3);
    jet->setNextAttackTime(logic->getBattleTime() - row.idleMs);
    ASSERT_TRUE(jet->attackLogic()) << row.name;
    EXPECT_EQ(jet->getMuzzleTurn(), row.turnAfter) << row.name << ": two missiles each advance the index";
  }
}

// In a fight: two missiles a shot, and every third pair is followed by the
// one-second pause.
TEST_F(SoldierTypesFixture, TheJetFighterFiresPairsWithASecondsPauseAfterEveryThird) {
  Unit* jet = born(unittype::kJFighter, west, Vec2(10.5f, 10.5f));
  Unit* flier = still(kFlier, east, Vec2(12.5f, 10.5f), 100000);
  jet->setFightStatus(kFightAttack);
  jet->setTarget(flier, 0);
  std::vector<int32_t> pairs;
  int seen = 0;
  runUntil(
      [&] {
        if (services.shots != seen) {
          EXPECT_EQ(services.shots - seen, 2) << "a pair at " << logic->getBattleTime();
          seen = services.shots;
          pairs.push_back(logic->getBattleTime());
        }
        return pairs.size() >= 7;
      },
      10000);
  ASSERT_EQ(pairs.size(), 7u);
  const int32_t expected[] = {400, 400, 1000, 400, 400, 1000};
  for (size_t i = 0; i + 1 < pairs.size(); ++i) {
    EXPECT_EQ(pairs[i + 1] - pairs[i], expected[i]) << "after pair " << i;
  }
}

// ---------------------------------------------------------------------------
// The robot's attack look (presentation)

TEST_F(SoldierTypesFixture, TheRobotReplaysItsAttackLookOnlyWhenTheTargetsKindChanges) {
  unittest::LayerScene scene;
  logic->setSelf(west);
  logic->setScene(&scene);
  for (const char* status : {"stand", "attack", "attack1"}) {
    for (int direction = 0; direction <= 8; ++direction) {
      for (const char* prefix : {"", "color_"}) {
        testsupport::addFrames(std::string("Robot/") + status + "/" + std::to_string(direction) + "/" + prefix +
                                   "%d.png",
                               3);
      }
    }
  }
  auto* robot = static_cast<Robot*>(still(unittype::kRobot, west, Vec2(10.5f, 10.5f)));
  ASSERT_NE(robot->getMainSprite(), nullptr);
  Unit* walker = still(kRifleman, east, Vec2(12.5f, 10.5f));
  Unit* flier = still(kFlier, east, Vec2(10.5f, 12.5f));
  engine::Sprite* body = robot->getMainSprite();
  // Whether the attack played the body's frames again.
  const auto attackPlays = [&] {
    body->stopAllActions();
    robot->attack();
    return body->getNumberOfRunningActions() > 0;
  };
  robot->setTarget(walker, 0);
  EXPECT_TRUE(attackPlays()) << "the first ground shot raises the ground arm";
  EXPECT_EQ(robot->getAttackLook(), Robot::kLookGround);
  EXPECT_EQ(robot->getFormat("%s/%s/%d/%%d.png", 0), "Robot/attack/0/%d.png");
  EXPECT_FALSE(attackPlays()) << "a second ground shot keeps it";
  robot->setTarget(flier, 0);
  EXPECT_TRUE(attackPlays()) << "a flier: the air arm";
  EXPECT_EQ(robot->getAttackLook(), Robot::kLookAir);
  EXPECT_EQ(robot->getFormat("%s/%s/%d/%%d.png", 0), "Robot/attack1/0/%d.png");
  EXPECT_FALSE(attackPlays());
  robot->setUnitStatus(kUnitStatusStand);
  EXPECT_EQ(robot->getAttackLook(), Robot::kLookNone) << "any status but Attack forgets the look";
  // The look is no battle state.
  const uint64_t hash = BattleStateHash::compute(*logic);
  robot->setUnitStatus(kUnitStatusAttack);
  robot->playAttackAction();
  robot->setUnitStatus(kUnitStatusStand);
  EXPECT_EQ(BattleStateHash::compute(*logic), hash);
  logic->setScene(nullptr);
}

// The robot's muzzles: the air table for its air bullet, the ground table for
// its ground bullet, none for any other.
TEST_F(SoldierTypesFixture, TheRobotsMuzzlesFollowTheBullet) {
  const Unit* robot = still(unittype::kRobot, west, Vec2(10.5f, 10.5f));
  EXPECT_FLOAT_EQ(robot->getMuzzleArray(kRobotFlak).at(0).getOffset().y, 122.0f);
  EXPECT_FLOAT_EQ(robot->getMuzzleArray(kRobotGun).at(0).getOffset().y, 100.0f);
  EXPECT_TRUE(robot->getMuzzleArray(kGun).empty());
}

// ---------------------------------------------------------------------------
// The transport plane, the spy, the spider

TEST_F(SoldierTypesFixture, ATransportPlaneLeavingLoadForgetsTheSoldiersStillWaiting) {
  auto* plane = static_cast<TransportPlane*>(born(unittype::kTransportPlane, west, Vec2(10.5f, 10.5f)));
  Unit* first = still(kRifleman, west, Vec2(16.5f, 16.5f));
  Unit* second = still(kRifleman, west, Vec2(17.5f, 16.5f));
  plane->addLoadTarget(first);
  plane->addLoadTarget(second);
  plane->setFightStatus(kFightLoad);
  EXPECT_EQ(plane->getLoadTargets().size(), 2u);
  plane->setFightStatus(kFightLoad);
  EXPECT_EQ(plane->getLoadTargets().size(), 2u) << "staying in Load keeps them";
  plane->setFightStatus(kFightMove);
  EXPECT_TRUE(plane->getLoadTargets().empty());
  EXPECT_EQ(plane->getAirDropStage(), 0);
}

// The plane's owner sees one slot per place of its load, full for each one
// carried; nobody else sees the slots.
TEST_F(SoldierTypesFixture, TheTransportPlanesOwnerSeesItsLoadSlots) {
  unittest::LayerScene scene;
  logic->setSelf(west);
  logic->setScene(&scene);
  testsupport::addFrame(TransportPlane::kSlotFull);
  testsupport::addFrame(TransportPlane::kSlotEmpty);
  auto* own = static_cast<TransportPlane*>(born(unittype::kTransportPlane, west, Vec2(10.5f, 10.5f)));
  auto* other = static_cast<TransportPlane*>(born(unittype::kTransportPlane, east, Vec2(14.5f, 14.5f)));
  auto* rider = static_cast<Soldier*>(still(kRifleman, west, Vec2(11.5f, 10.5f)));
  own->showHP();
  other->showHP();
  ASSERT_EQ(own->getLoadSlots().size(), 4u);
  EXPECT_TRUE(other->getLoadSlots().empty());
  rider->retain();  // the carried list takes this reference
  own->addSoldierLoaded(rider);
  EXPECT_TRUE(testsupport::shows(own->getLoadSlots()[0], TransportPlane::kSlotFull));
  EXPECT_TRUE(testsupport::shows(own->getLoadSlots()[1], TransportPlane::kSlotEmpty));
  own->hideHP(false);
  for (const engine::Sprite* slot : own->getLoadSlots()) EXPECT_FALSE(slot->isVisible());
  logic->setScene(nullptr);
}

// Hit by what it cannot answer, a rifleman runs; a spy stands.
TEST_F(SoldierTypesFixture, ASpyNeverFlees) {
  loadTestGround();
  const struct {
    const char* name;
    UnitType type;
    bool flees;
  } rows[] = {{"rifleman", kRifleman, true}, {"spy", unittype::kSpy, false}};
  float y = 4.5f;
  for (const auto& row : rows) {
    for (CFGUnit& unitRow : CFGUnit::array) {
      if (unitRow.id == row.type) unitRow.airBulletId = unitRow.groundBulletId = 0;  // unarmed: no strike back
    }
    Unit* hit = born(row.type, west, Vec2(9.5f, y));
    Unit* attacker = still(kFlier, east, Vec2(12.5f, y));
    hit->beAttacked(10, attacker, east);
    EXPECT_EQ(!hit->getRoad().empty(), row.flees) << row.name;
    y += 6.0f;
  }
}

TEST_F(SoldierTypesFixture, TheSpidersLeapFlagIsBattleState) {
  auto* spider = static_cast<Spider*>(still(unittype::kSpider, west, Vec2(10.5f, 10.5f)));
  const uint64_t resting = BattleStateHash::compute(*logic);
  spider->setLeaping(true);
  EXPECT_NE(BattleStateHash::compute(*logic), resting);
  spider->setLeaping(false);
  EXPECT_EQ(BattleStateHash::compute(*logic), resting);
}

// ---------------------------------------------------------------------------
// Deaths that are battle state

// A tesla trooper or a spy facing an odd direction falls facing the next
// even one, in the Die status, whether the battle shows the death or catches
// up (removed at once then): the state hash reads both.
TEST_F(SoldierTypesFixture, TeslaTroopersAndSpiesEndAlikeShownOrCaughtUp) {
  unittest::LayerScene scene;
  logic->setSelf(west);
  logic->setScene(&scene);
  SettingInfo::instance(true)->setEffectsOpen(false);  // they fall whatever the setting
  struct Death {
    UnitType type;
    int16_t facing;
    int32_t status = 0;
    int16_t direction = -1;
  };
  std::vector<Death> shown = {{kTrooper, 5}, {kTrooper, 15}, {unittype::kSpy, 3}, {unittype::kSpy, 8}};
  std::vector<Death> caughtUp = shown;
  const auto kill = [&](Death& death, float x) {
    Unit* unit = still(death.type, west, Vec2(x, 10.5f));
    unit->setDirection(death.facing);
    unit->setHp(0);
    unit->onDie(nullptr, nullptr);
    unit->dieAndRemoveSelf();
    death.status = unit->getUnitStatus();
    death.direction = unit->getDirection();
  };
  float x = 3.5f;
  for (Death& death : shown) kill(death, x += 2.0f);
  // Far behind the server, the battle recovers; the deaths happen then.
  bool killed = false;
  logic->setThinkTickListener([&](const BattleLogic& battle) {
    if (!battle.isRecovering() || killed) return;
    killed = true;
    float at = 3.5f;
    for (Death& death : caughtUp) kill(death, at += 2.0f);
  });
  logic->setServerTime(logic->getBattleTime() + 10000);
  logic->update(1.0f);
  logic->setThinkTickListener(nullptr);
  ASSERT_TRUE(killed) << "the battle recovered";
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].status, kUnitStatusDie) << i;
    EXPECT_EQ(shown[i].direction, (shown[i].facing + shown[i].facing % 2) % 16) << i;
    EXPECT_EQ(caughtUp[i].status, shown[i].status) << i;
    EXPECT_EQ(caughtUp[i].direction, shown[i].direction) << i;
  }
  SettingInfo::instance(true)->setEffectsOpen(true);
  logic->setScene(nullptr);
}

}  // namespace
}  // namespace combattest
