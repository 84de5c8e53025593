// Bullets: when a unit may fire and when its bullets fire and hit (think
// ticks only), and the damage they deal (bonuses, bounce power, armour, area
// attenuation in single precision), with who an area hit spares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatTestKit.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/unit/BulletManager.h"
#include "support/LogCapture.h"

namespace combattest {
namespace {

using engine::Vec2;

constexpr int kShell = 502;

class BulletFixture : public CombatFixture {
 protected:
  void SetUp() override {
    CFGUnit& shooter = soldierRow(kRifleman);
    shooter.armourType = 1;
    // Fires the plain bullet from its own point (no muzzle offset), so a
    // blast is centred on its tile.
    soldierRow(unittype::kEngineer);
    CFGUnit& tank = soldierRow(kTank);
    tank.groundBulletId = kGun;
    tank.airBulletId = 0;
    CFGUnit& victim = soldierRow(kTrooper);
    victim.hp = 1000;
    victim.armourType = 2;
    soldierRow(kFlier).moveType = kMoveAir;
    tables.addUnit(kGold, 500).moveType = 0;
    gunRow();
    CFGBullet& shell = gunRow(kShell);
    shell.damage = 100;
  }
  CFGBullet& bulletRow(int id) {
    for (CFGBullet& row : CFGBullet::array) {
      if (row.id == id) return row;
    }
    return CFGBullet::array.front();
  }
  // A shooter that never fires by itself, and its bullet at the target.
  Unit* quietShooter(const Vec2& tile, UnitType type = kRifleman) {
    Unit* shooter = born(type, west, tile);
    shooter->setFightStatus(kFightHold);
    shooter->setOperatingLock(true);
    return shooter;
  }
  Unit* quietVictim(UnitType type, const Vec2& tile, BattlePlayer* owner = nullptr) {
    Unit* victim = born(type, owner != nullptr ? owner : east, tile);
    victim->setFightStatus(kFightHold);
    victim->getMutableEffectInfo().disabled = true;  // a carried unit would be invincible
    return victim;
  }
  Bullet* shoot(Unit* shooter, int bulletId, Unit* target, int power = 0) {
    const MuzzleData muzzle = shooter->getMuzzleData(bulletId, shooter->getDirectionGun(), -1);
    Bullet* bullet = BulletManager::instance(true)->create(shooter, target, bulletId, muzzle, Vec2(), power);
    if (bullet != nullptr) logic->addUnit(bullet);
    return bullet;
  }
};

// ---------------------------------------------------------------------------
// Timeline

TEST_F(BulletFixture, ATurretFiresOnlyOnceItHasTurned) {
  runTicks(1);
  // The tank's gun points to 6; the target lies toward 14, eight steps round.
  Unit* tank = born(kTank, west, Vec2(10.0f, 10.0f));
  Unit* target = quietVictim(kTrooper, Vec2(11.0f, 13.0f));
  ASSERT_EQ(tank->getDirectionGun(), 6);
  ASSERT_EQ(tank->directionByTagetPos(target->getPosition(), tank->getPosition()), 14);
  const int32_t sighted = logic->getBattleTime() + 100;
  runTicks(1);
  EXPECT_EQ(tank->getTarget(0), target);
  EXPECT_EQ(services.shots, 0);
  // Eight steps at 24 × 1.2222 steps a second: the shot waits 273 ms.
  EXPECT_EQ(tank->getNextAttackTime(), sighted + 272);
  runTicks(2);
  EXPECT_EQ(services.shots, 0) << "at " << logic->getBattleTime();
  runTicks(1);
  EXPECT_EQ(services.shots, 1) << "at " << logic->getBattleTime();
  EXPECT_EQ(tank->getDirectionGun(), 14);
}

struct IntervalCase {
  std::string name;
  float technology;
  float upgrade;
  int32_t waitMs;
};

class ShotInterval : public BulletFixture, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(ShotInterval, TheNextShotWaitsTheIntervalLessReductionsNeverBelowZero) {
  const IntervalCase& c = GetParam();
  runTicks(1);
  Unit* shooter = born(kRifleman, west, Vec2(10.0f, 10.0f));
  shooter->getTechnologyEffect().attackIntervalReduction = c.technology;
  shooter->getUpgradeEffect().attackIntervalReduction = c.upgrade;
  Unit* target = quietVictim(kTrooper, Vec2(12.0f, 12.0f));  // straight up: no turn
  shooter->setTarget(target, 0);
  ASSERT_TRUE(shooter->attackLogic());
  EXPECT_EQ(shooter->getNextAttackTime() - logic->getBattleTime(), c.waitMs);
}

INSTANTIATE_TEST_SUITE_P(Reductions, ShotInterval,
                         ::testing::Values(IntervalCase{"None", 0.0f, 0.0f, 1000},
                                           IntervalCase{"Technology", 0.25f, 0.0f, 750},
                                           IntervalCase{"Both", 0.25f, 0.125f, 625},
                                           IntervalCase{"MoreThanTheInterval", 1.5f, 0.25f, 0}),
                         [](const ::testing::TestParamInfo<IntervalCase>& info) { return info.param.name; });

// A shot of a unit's think tick with no preparation fires in that tick, since
// bullets are stepped after units; an instant bullet also hits in it.
TEST_F(BulletFixture, AnInstantShotOfAThinkTickFiresAndHitsInIt) {
  runTicks(1);
  Unit* shooter = born(kRifleman, west, Vec2(10.0f, 10.0f));
  Unit* target = quietVictim(kTrooper, Vec2(12.0f, 12.0f));
  runTicks(1);
  EXPECT_EQ(services.shots, 1);
  EXPECT_EQ(services.hits, 1);
  EXPECT_EQ(target->getHp(), 990);
  EXPECT_EQ(bulletsInFlight(), 0) << "an ended bullet leaves the list in its tick";
  EXPECT_EQ(shooter->getTarget(0), target);
}

struct TimingCase {
  std::string name;
  int16_t type;
  float prepare;
  float speed;
  int32_t fireTime;
  // Think ticks after the creation at which the bullet fires and hits.
  int fireTick;
  int hitTick;
};

class BulletTiming : public BulletFixture, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(BulletTiming, FiresAndHitsAtItsTicks) {
  const TimingCase& c = GetParam();
  CFGBullet& row = bulletRow(kShell);
  row.bulletType = c.type;
  row.prepareTime = c.prepare;
  row.speed = c.speed;
  runTicks(10);
  ASSERT_EQ(logic->getBattleTime(), 1000);
  Unit* shooter = quietShooter(Vec2(10.0f, 10.0f));
  Unit* target = quietVictim(kTrooper, Vec2(10.0f, 12.0f));  // two tiles from the muzzle's tile
  Bullet* bullet = shoot(shooter, kShell, target);
  ASSERT_NE(bullet, nullptr);
  bullet->retain();
  EXPECT_EQ(bullet->getFireTime(), c.fireTime);
  for (int tick = 1; tick <= 10; ++tick) {
    runTicks(1);
    EXPECT_EQ(bullet->isFired(), tick >= c.fireTick) << "tick " << tick;
    EXPECT_EQ(target->getHp() < 1000, tick >= c.hitTick) << "tick " << tick;
  }
  bullet->release();
}

INSTANTIATE_TEST_SUITE_P(
    Types, BulletTiming,
    ::testing::Values(
        // Prepare 0.3 s at 1000 fires at the tick of 1300; the flight from a
        // 3-D distance of 2 tiles at 10 tiles a second takes 200 ms.
        TimingCase{"TimedPreparedFiresAtItsTime", Bullet::kTimed, 0.3f, 10.0f, 1300, 3, 5},
        TimingCase{"InstantHitsInItsFiringTick", Bullet::kInstant, 0.3f, 10.0f, 1300, 3, 3},
        // A tracking bullet hits once its track time has passed, never at once.
        TimingCase{"TrackingHitsAtTheEndOfItsTrack", Bullet::kTracking, 0.0f, 10.0f, 1000, 1, 3},
        // Speed 0 gives no flight rather than an infinity: the hit follows at once.
        TimingCase{"TimedOfSpeedZeroHitsInItsFiringTick", Bullet::kTimed, 0.0f, 0.0f, 1000, 1, 1},
        TimingCase{"TrackingOfSpeedZeroHitsInItsFiringTick", Bullet::kTracking, 0.0f, 0.0f, 1000, 1, 1}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

// A paralysed source's pending bullet is cancelled at its fire time: no hit
// and no booking against the target's expected hit points.
TEST_F(BulletFixture, AParalysedSourcesBulletIsCancelledUnbooked) {
  CFGBullet& row = bulletRow(kShell);
  row.prepareTime = 0.5f;
  row.bulletType = Bullet::kTimedBooked;
  runTicks(1);
  Unit* shooter = quietShooter(Vec2(10.0f, 10.0f));
  Unit* target = quietVictim(kTrooper, Vec2(10.0f, 12.0f));
  ASSERT_NE(shoot(shooter, kShell, target), nullptr);
  runTicks(2);
  shooter->getMutableEffectInfo().disabled = true;
  runTicks(4);
  EXPECT_EQ(bulletsInFlight(), 0);
  EXPECT_EQ(services.shots, 0);
  EXPECT_EQ(target->getHp(), 1000);
  EXPECT_EQ(target->getExpectHp(), 1000);
}

// A booked bullet lowers the target's expected hit points when it fires.
TEST_F(BulletFixture, ABookedBulletLowersTheExpectedHitPointsWhenItFires) {
  bulletRow(kShell).bulletType = Bullet::kTimedBooked;
  bulletRow(kShell).speed = 1.0f;
  runTicks(1);
  Unit* shooter = quietShooter(Vec2(10.0f, 10.0f));
  Unit* target = quietVictim(kTrooper, Vec2(10.0f, 12.0f));
  ASSERT_NE(shoot(shooter, kShell, target), nullptr);
  runTicks(1);
  EXPECT_EQ(target->getExpectHp(), 1000 - 100);
  EXPECT_EQ(target->getHp(), 1000);
}

// ---------------------------------------------------------------------------
// Damage

struct ArmourCase {
  std::string name;
  float factor;
  int16_t armourType;
  bool shielded;
  int damage;
};

class ArmourDamage : public BulletFixture, public ::testing::WithParamInterface<ArmourCase> {};

TEST_P(ArmourDamage, IsTheDamageTimesTheFactorRoundedUp) {
  const ArmourCase& c = GetParam();
  CFGBullet& row = bulletRow(kGun);
  for (float& factor : row.armourFactors) factor = 0.5f;
  row.armourFactors[c.armourType >= 1 && c.armourType <= 5 ? c.armourType : 0] = c.factor;
  for (CFGUnit& unit : CFGUnit::array) {
    if (unit.id == kTrooper) unit.armourType = c.armourType;
  }
  Unit* shooter = quietShooter(Vec2(10.0f, 10.0f));
  Unit* target = quietVictim(kTrooper, Vec2(10.0f, 12.0f));
  target->getMutableEffectInfo().shielded = c.shielded;
  Bullet* bullet = shoot(shooter, kGun, target);
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->calculateDamageByTarget(target, 10), c.damage);
}

INSTANTIATE_TEST_SUITE_P(Factors, ArmourDamage,
                         ::testing::Values(ArmourCase{"RoundedUp", 1.25f, 2, false, 13},
                                           ArmourCase{"FactorZero", 0.0f, 2, false, 0},
                                           ArmourCase{"ArmourTypeOutsideOneToFiveCountsAsZero", 2.0f, 7, false, 20},
                                           ArmourCase{"ShieldedTakesNothing", 1.0f, 2, true, 0}),
                         [](const ::testing::TestParamInfo<ArmourCase>& info) { return info.param.name; });

// A factor of 0 deals nothing, yet the hit is a hit: the victim shows its
// bar and turns on the attacker.
TEST_F(BulletFixture, AHitOfNoDamageStillMakesTheVictimReact) {
  for (float& factor : bulletRow(kGun).armourFactors) factor = 0.0f;
  runTicks(1);
  born(kRifleman, west, Vec2(10.0f, 10.0f));
  Unit* victim = born(kTrooper, east, Vec2(12.0f, 12.0f));
  victim->setNextThinkTime(100000);  // it does not think, so it cannot shoot first
  runTicks(1);
  EXPECT_EQ(services.hits, 1);
  EXPECT_EQ(victim->getHp(), 1000);
  EXPECT_EQ(victim->getHpBarCountdown(), Unit::kHpBarShowMs);
  EXPECT_EQ(victim->getFightStatus(), kFightRevengeAttack);
  EXPECT_EQ(west->getCumulativeDamage(), 0u);
}

TEST_F(BulletFixture, TheDamageAddsTheSourcesBonusesAndTheBouncePower) {
  CFGBullet& row = bulletRow(kShell);
  row.damage = 20;
  row.multipleAttenuation = 0.7f;
  Unit* shooter = quietShooter(Vec2(10.0f, 10.0f));
  shooter->getTechnologyEffect().groundAttack = 5;
  shooter->getUpgradeEffect().factors[0] = 2.5f;
  shooter->getTechnologyEffect().airAttack = 100;  // not for a ground target
  Unit* target = quietVictim(kTrooper, Vec2(10.0f, 12.0f));
  Bullet* shot = shoot(shooter, kShell, target);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->getDamageValue(), 27);  // int(float(20 + 5) + 2.5)
  Bullet* bounced = shoot(shooter, kShell, target, 1);
  ASSERT_NE(bounced, nullptr);
  EXPECT_EQ(bounced->getDamageValue(), 18);  // int(27 × 0.7)
  Unit* flier = quietVictim(kFlier, Vec2(10.0f, 13.0f));
  EXPECT_EQ(shoot(shooter, kShell, flier)->getDamageValue(), 120);
}

struct AreaCase {
  std::string name;
  float attenuation;
  float distance;  // from the blast to the nearest point of the victim's footprint
  int damage;
};

class AreaDamage : public BulletFixture, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AreaDamage, FallsOffPerStartedTileInSinglePrecision) {
  const AreaCase& c = GetParam();
  CFGBullet& row = bulletRow(kShell);
  row.bombRange = 3;
  row.bombAttenuation = c.attenuation;
  for (float& factor : row.armourFactors) factor = 1.0f;
  runTicks(1);
  Unit* shooter = quietShooter(Vec2(6.0f, 10.0f), unittype::kEngineer);
  // The first victim holds the blast point: its footprint contains the shooter's tile.
  Unit* first = quietVictim(kTrooper, Vec2(6.5f, 10.0f));
  Unit* victim = quietVictim(kTrooper, Vec2(6.0f + c.distance + 0.5f, 10.0f));
  ASSERT_NE(shoot(shooter, kShell, first), nullptr);
  runTicks(1);
  EXPECT_EQ(first->getHp(), 1000 - 100);
  EXPECT_EQ(1000 - victim->getHp(), c.damage);
  EXPECT_EQ(shooter->getHp(), 100) << "the own team is spared";
}

INSTANTIATE_TEST_SUITE_P(Distances, AreaDamage,
                         ::testing::Values(AreaCase{"Inside", 0.5f, 0.0f, 100}, AreaCase{"OneTile", 0.5f, 1.0f, 50},
                                           AreaCase{"OneAndAHalf", 0.5f, 1.5f, 25},
                                           AreaCase{"AtTheRange", 0.5f, 3.0f, 13},
                                           AreaCase{"JustBeyond", 0.5f, 3.01f, 0},
                                           AreaCase{"ProductAboveItsDecimal", 0.8f, 1.5f, 65},
                                           AreaCase{"AttenuationOne", 1.0f, 2.5f, 100},
                                           AreaCase{"AttenuationZero", 0.0f, 2.5f, 100}),
                         [](const ::testing::TestParamInfo<AreaCase>& info) { return info.param.name; });

// A building is hit by the edge of its footprint: its tile is 5 tiles from the
// blast, beyond the bomb range, its edge 2.
TEST_F(BulletFixture, AnAreaHitReachesALargeFootprintByItsEdge) {
  CFGBullet& row = bulletRow(kShell);
  row.bombRange = 3;
  row.bombAttenuation = 0.5f;
  for (float& factor : row.armourFactors) factor = 1.0f;
  CFGUnit& depotRow = tables.addUnit(kDepot, 1000);
  depotRow.width = depotRow.height = depotRow.blockWidth = depotRow.blockHeight = 6;
  runTicks(1);
  Unit* shooter = quietShooter(Vec2(6.0f, 10.0f), unittype::kEngineer);
  Unit* first = quietVictim(kTrooper, Vec2(6.5f, 10.0f));
  Unit* depot = born(kDepot, east, Vec2(11.0f, 10.0f));
  ASSERT_NE(shoot(shooter, kShell, first), nullptr);
  runTicks(1);
  EXPECT_EQ(first->getHp(), 1000 - 100);
  EXPECT_EQ(depot->getHp(), 1000 - 25);  // two started tiles: 100 × 0.5 × 0.5
}

// The source's player counts the hit points a hit removed, never the overkill;
// the victim dies within the hit and leaves the battle at the next tick.
TEST_F(BulletFixture, CumulativeDamageCountsOnlyTheHitPointsRemoved) {
  runTicks(1);
  Unit* shooter = quietShooter(Vec2(10.0f, 10.0f));
  Unit* victim = quietVictim(kTrooper, Vec2(10.0f, 12.0f));
  victim->setHp(30);
  ASSERT_NE(shoot(shooter, kShell, victim), nullptr);
  runTicks(1);
  EXPECT_EQ(victim->getHp(), 0);
  EXPECT_EQ(west->getCumulativeDamage(), 30u);
  EXPECT_EQ(west->getTotalKillCount(), 1);
  EXPECT_EQ(east->getTotalLossCount(), 1);
  runTicks(1);
  for (const LogicUnit* unit : logic->getUnits()) EXPECT_NE(unit, victim);
}

// Who an area hit (and a bounce search) may damage.
class GroundShell : public Bullet {
 public:
  static GroundShell* make() {
    auto* shell = new GroundShell();
    shell->init();
    shell->autorelease();
    return shell;
  }

 private:
  GroundShell() { setAttackTypeValue(kAttackGround); }
};

TEST_F(BulletFixture, AnAreaHitSparesTheOwnTeamBulletsMineralsAndFliersOfAGroundShell) {
  Unit* shooter = quietShooter(Vec2(10.0f, 10.0f));
  Unit* friendUnit = quietVictim(kTrooper, Vec2(11.0f, 10.0f), west);
  Unit* enemy = quietVictim(kTrooper, Vec2(12.0f, 10.0f));
  Unit* flier = quietVictim(kFlier, Vec2(13.0f, 10.0f));
  Unit* mineral = born(kGold, nullptr, Vec2(14.0f, 10.0f));
  Unit* dead = quietVictim(kTrooper, Vec2(15.0f, 10.0f));
  dead->setHp(0);
  Unit* invincible = quietVictim(kTrooper, Vec2(16.0f, 10.0f));
  invincible->getMutableEffectInfo().invincible = true;
  // A source type without a bullet kind of its own fires the plain bullet,
  // which reaches ground and air.
  Unit* plainShooter = quietShooter(Vec2(10.0f, 11.0f), unittype::kEngineer);
  Bullet* plain = shoot(plainShooter, kShell, enemy);
  GroundShell* ground = GroundShell::make();
  ground->initWith(shooter, enemy, kShell, MuzzleData(), Vec2(), 0);
  struct Row {
    const char* name;
    const Unit* victim;
    bool plainHits;
    bool groundHits;
  } rows[] = {
      {"own team", friendUnit, false, false}, {"enemy", enemy, true, true},      {"flier", flier, true, false},
      {"mineral", mineral, false, false},     {"bullet", ground, false, false},  {"dead", dead, false, false},
      {"invincible", invincible, false, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(plain->canAttack(r.victim), r.plainHits) << r.name;
    EXPECT_EQ(ground->canAttack(r.victim), r.groundHits) << r.name;
  }
}

// A bullet id without a row of the bullet table makes no bullet and no shot.
TEST_F(BulletFixture, ABulletIdWithoutARowIsRefused) {
  testsupport::LogCapture log;
  Unit* shooter = quietShooter(Vec2(10.0f, 10.0f));
  Unit* target = quietVictim(kTrooper, Vec2(10.0f, 12.0f));
  EXPECT_EQ(shoot(shooter, 777, target), nullptr);
  EXPECT_EQ(bulletsInFlight(), 0);
  EXPECT_EQ(log.count("bullet 777"), 1u);
}

}  // namespace
}  // namespace combattest
