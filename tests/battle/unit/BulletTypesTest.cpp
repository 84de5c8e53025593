// The bullet kinds of the firing unit types: which kind each source type
// fires, and the kinds whose flight or end has rules of its own (a bomb that
// outlives its bomber, a shell thrown at a tile, a beam that outlives its hit,
// the spider's leap, the blast that spares nobody).
#include <gtest/gtest.h>

#include <typeindex>
#include <typeinfo>

#include "CombatTestKit.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/unit/BulletFireCar.h"
#include "battle/unit/BulletManager.h"
#include "battle/unit/BulletTypes.h"
#include "battle/unit/Spider.h"

namespace combattest {
namespace {

using engine::Vec2;

constexpr int kFlight = 503;  // timed, 5 tiles a second, 40 damage

class BulletTypesFixture : public CombatFixture {
 protected:
  void SetUp() override {
    gunRow();
    CFGBullet& flight = gunRow(kFlight);
    flight.bulletType = Bullet::kTimed;
    flight.speed = 5.0f;
    flight.damage = 40;
    soldierRow(kTrooper).hp = 1000;
    soldierRow(kFlier).moveType = kMoveAir;
    // Every row up front: units keep pointers to their rows.
    for (UnitType type : {unittype::kAmericanSoldier, unittype::kMutantBug, unittype::kRobot, unittype::kGrizzlyTank,
                          unittype::kFlakTank, unittype::kApocalypseTank, unittype::kMirageTank,
                          unittype::kHeavyArmorTank, unittype::kSuicideTank, unittype::kRocketCar,
                          unittype::kArmoredVehicle, unittype::kFireCar, unittype::kSpider, unittype::kBomber,
                          unittype::kStealthFighter,
                          unittype::kAirShip, unittype::kJFighter, unittype::kEngineer, unittype::kSpy,
                          unittype::kTransportPlane}) {
      soldierRow(type);
    }
    tables.addUnit(kDepot, 500);
  }
  // A shooter that never fires by itself.
  Unit* quiet(UnitType type, const Vec2& tile, BattlePlayer* owner) {
    Unit* unit = born(type, owner, tile);
    unit->setFightStatus(kFightHold);
    unit->setOperatingLock(true);
    return unit;
  }
  // A target that neither fires nor walks (a locked unit would be invincible).
  Unit* victim(UnitType type, const Vec2& tile, BattlePlayer* owner) {
    Unit* unit = born(type, owner, tile);
    unit->setFightStatus(kFightHold);
    unit->getMutableEffectInfo().disabled = true;
    return unit;
  }
  Bullet* shoot(Unit* shooter, int bulletId, Unit* target) {
    const MuzzleData muzzle = shooter->getMuzzleData(bulletId, shooter->getDirectionGun(), -1);
    Bullet* bullet = BulletManager::instance(true)->create(shooter, target, bulletId, muzzle, Vec2(), 0);
    if (bullet != nullptr) logic->addUnit(bullet);
    return bullet;
  }
  bool listed(const Bullet* bullet) const {
    for (const LogicUnit* entry : logic->getBullets()) {
      if (entry == bullet) return true;
    }
    return false;
  }
};

// Every source type picks its kind, and the two types with an air kind pick it
// by the target's kind; the kind fixes the bullet's attack type.
TEST_F(BulletTypesFixture, EachSourceTypeFiresItsOwnKind) {
  Unit* ground = victim(kTrooper, Vec2(14.0f, 10.0f), east);
  Unit* flier = victim(kFlier, Vec2(14.0f, 12.0f), east);
  struct Row {
    UnitType source;
    bool atFlier;
    std::type_index kind;
    int32_t attackType;
  } rows[] = {
      {unittype::kAmericanSoldier, false, typeid(BulletAmericanSoldier), kAttackGround},
      {unittype::kTeslaTrooper, false, typeid(BulletTeslaTrooper), kAttackGround},
      {unittype::kMutantBug, false, typeid(BulletMutantBug), kAttackGround},
      {unittype::kRobot, false, typeid(BulletRobot), kAttackGround},
      {unittype::kRobot, true, typeid(BulletRobotAir), kAttackAir},
      {unittype::kGrizzlyTank, false, typeid(BulletGrizzlyTank), kAttackGround},
      {unittype::kFlakTank, true, typeid(BulletFlakTank), kAttackAir},
      {unittype::kApocalypseTank, false, typeid(BulletApocalypseTank), kAttackGround},
      {unittype::kApocalypseTank, true, typeid(BulletApocalypseTankAir), kAttackAir},
      {unittype::kMirageTank, false, typeid(BulletMirageTank), kAttackGround},
      {unittype::kHeavyArmorTank, false, typeid(BulletHeavyArmorTank), kAttackGround},
      {unittype::kSuicideTank, false, typeid(BulletSuicideTank), kAttackGround},
      {unittype::kRocketCar, false, typeid(BulletRocketCar), kAttackGround},
      {unittype::kArmoredVehicle, false, typeid(BulletArmoredVehicle), kAttackGround},
      {unittype::kFireCar, false, typeid(BulletFireCar), kAttackGround},
      {unittype::kSpider, false, typeid(BulletSpider), kAttackGround},
      {unittype::kFlyMan, false, typeid(BulletFlyMan), kAttackGroundAndAir},
      {unittype::kBomber, false, typeid(BulletBomber), kAttackGround},
      {unittype::kStealthFighter, false, typeid(BulletStealthFighter), kAttackGroundAndAir},
      {unittype::kAirShip, false, typeid(BulletAirShip), kAttackGroundAndAir},
      {unittype::kJFighter, true, typeid(BulletJFighter), kAttackAir},
      // Types without a kind of their own fire the plain bullet.
      {unittype::kEngineer, false, typeid(Bullet), kAttackGroundAndAir},
      {unittype::kSpy, false, typeid(Bullet), kAttackGroundAndAir},
      {unittype::kTransportPlane, false, typeid(Bullet), kAttackGroundAndAir},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.source);
    Unit* source = quiet(r.source, Vec2(10.0f, 10.0f), west);
    Bullet* bullet = shoot(source, kGun, r.atFlier ? flier : ground);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(std::type_index(typeid(*bullet)), r.kind);
    EXPECT_EQ(bullet->getAttackType(), r.attackType);
  }
}

// A bomb falls after its bomber is shot down; a paralysed flak tank's
// pending shell (and a plain bullet whose shooter died) is cancelled.
TEST_F(BulletTypesFixture, ABombOutlivesItsBomberAndAParalysedShooterFiresNothing) {
  CFGBullet& bomb = gunRow(504);
  bomb.bulletType = Bullet::kTimed;
  bomb.prepareTime = 0.5f;
  bomb.speed = 5.0f;
  bomb.damage = 50;
  Unit* target = victim(kTrooper, Vec2(12.0f, 10.0f), east);
  struct Row {
    UnitType source;
    bool paralysed;
    bool hits;
  } rows[] = {
      {unittype::kBomber, false, true},   // shot down: the bomb still falls
      {unittype::kFlakTank, true, false}, // paralysed: the shell is cancelled
      {unittype::kEngineer, false, false},// dead: a plain bullet is cancelled
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.source);
    Unit* source = quiet(r.source, Vec2(10.0f, 10.0f), west);
    const int hpBefore = target->getHp();
    Bullet* bullet = shoot(source, 504, target);
    ASSERT_NE(bullet, nullptr);
    bullet->retain();
    if (r.paralysed) {
      source->getMutableEffectInfo().disabled = true;
    } else {
      source->setHp(0);
    }
    runUntil([&] { return !listed(bullet); }, 3000);
    EXPECT_FALSE(listed(bullet));
    EXPECT_EQ(target->getHp() < hpBefore, r.hits);
    EXPECT_EQ(bullet->isFired(), r.hits);
    bullet->release();
  }
}

// The bomb drops 20 pixels while it is prepared, then eases onto its target.
TEST_F(BulletTypesFixture, ABombDropsWhilePreparedAndEasesOntoItsTarget) {
  CFGBullet& bomb = gunRow(504);
  bomb.bulletType = Bullet::kTimed;
  bomb.prepareTime = 0.5f;
  bomb.speed = 2.0f;
  Unit* bomber = quiet(unittype::kBomber, Vec2(10.0f, 10.0f), west);
  Unit* target = victim(kTrooper, Vec2(13.0f, 10.0f), east);
  Bullet* bullet = shoot(bomber, 504, target);
  ASSERT_NE(bullet, nullptr);
  const Vec2 start = bullet->getPosition();
  EXPECT_EQ(bullet->getLocalZOrder(), 20001);
  runFrames(16);  // most of the 0.5 s preparation
  EXPECT_LT(bullet->getPosition().y, start.y - 12.0f);
  EXPECT_GE(bullet->getPosition().y, start.y - 20.0f);
  EXPECT_NEAR(bullet->getPosition().x, start.x, 0.01f);
  ASSERT_FALSE(bullet->isFired());
  runTicks(2);
  ASSERT_TRUE(bullet->isFired());
  // Quadratic ease-in: after a quarter of the flight far less than a quarter of the way.
  const float flight = static_cast<float>(bullet->getHitTime() - bullet->getFireTime()) / 1000.0f;
  ASSERT_GT(flight, 0.5f);
  const Vec2 fireAt = bullet->getPosition();
  const Vec2 end = bullet->getAttackPosition(target);
  runFrames(static_cast<int>(flight * 40.0f / 4.0f));
  const float done = (bullet->getPosition().x - fireAt.x) / (end.x - fireAt.x);
  EXPECT_GT(done, 0.0f);
  EXPECT_LT(done, 0.15f);
}

// A rocket-car shell lands on the tile aimed at while it was prepared though
// its target moved away; without a bomb range it still hits the target.
TEST_F(BulletTypesFixture, ARocketShellLandsOnTheTileAimedAtInPreparation) {
  // Shell 505 bursts over one tile around it, shell 506 hits its target only.
  for (const int id : {505, 506}) {
    CFGBullet& shell = gunRow(id);
    shell.bulletType = Bullet::kTimed;
    shell.prepareTime = 0.3f;
    shell.speed = 4.0f;
    shell.damage = 60;
    shell.bombRange = id == 505 ? 1 : 0;
    shell.bombAttenuation = 0.0f;
  }
  for (const int id : {505, 506}) {
    SCOPED_TRACE(id);
    const int16_t bombRange = CFGBullet::getConfig(id)->bombRange;
    Unit* car = quiet(unittype::kRocketCar, Vec2(4.0f, 4.0f), west);
    Unit* target = victim(kTrooper, Vec2(8.0f, 4.0f), east);
    Unit* bystander = victim(kTrooper, Vec2(8.0f, 5.0f), east);
    const int targetHp = target->getHp();
    const int bystanderHp = bystander->getHp();
    auto* shot = dynamic_cast<BulletRocketCar*>(shoot(car, id, target));
    ASSERT_NE(shot, nullptr);
    shot->retain();
    EXPECT_EQ(shot->getAimTile(), car->getAttackTile(target));
    // The target walks away before the shell leaves.
    target->setPosition(logic->getMapManager().tileToPoint(Vec2(8.0f, 12.0f)));
    runUntil([&] { return !listed(shot); }, 4000);
    EXPECT_FALSE(listed(shot));
    const Vec2 landed = shot->getTile();
    EXPECT_NEAR(landed.x, shot->getAimTile().x, 0.5f);
    EXPECT_NEAR(landed.y, shot->getAimTile().y, 0.5f);
    if (bombRange > 0) {
      EXPECT_EQ(target->getHp(), targetHp) << "the target left the blast";
      EXPECT_LT(bystander->getHp(), bystanderHp);
    } else {
      EXPECT_LT(target->getHp(), targetHp) << "a single hit follows its target";
      EXPECT_EQ(bystander->getHp(), bystanderHp);
    }
    shot->release();
    target->setHp(0);
    bystander->setHp(0);
    car->setHp(0);
    runTicks(2);
  }
}

// The stealth fighter's beam lives on after its hit until it has faded.
TEST_F(BulletTypesFixture, TheBeamOutlivesItsHitUntilItsSequenceEnds) {
  Unit* fighter = quiet(unittype::kStealthFighter, Vec2(10.0f, 10.0f), west);
  Unit* target = victim(kTrooper, Vec2(12.0f, 10.0f), east);
  const int hp = target->getHp();
  Bullet* beam = shoot(fighter, kFlight, target);
  ASSERT_NE(beam, nullptr);
  beam->retain();
  ASSERT_TRUE(runUntil([&] { return beam->isHitDone(); }, 2000));
  EXPECT_LT(target->getHp(), hp);
  EXPECT_TRUE(listed(beam));
  EXPECT_GT(beam->getHp(), 0);
  // Flight, then a 0.2 s fade, then the end.
  const int32_t fadeEnds = beam->getHitTime() + 200;
  ASSERT_TRUE(runUntil([&] { return !listed(beam); }, 1000));
  EXPECT_GE(logic->getBattleTime(), fadeEnds - 100);
  beam->release();
}

// The spider rides its bullet to the target and dies with it.
TEST_F(BulletTypesFixture, TheSpiderRidesItsBulletAndDiesWithIt) {
  auto* spider = dynamic_cast<Spider*>(quiet(unittype::kSpider, Vec2(10.0f, 10.0f), west));
  ASSERT_NE(spider, nullptr);
  spider->retain();
  Unit* target = victim(kTrooper, Vec2(13.0f, 10.0f), east);
  const int hp = target->getHp();
  Bullet* leap = shoot(spider, kFlight, target);
  ASSERT_NE(leap, nullptr);
  runTicks(2);
  EXPECT_TRUE(spider->isLeaping());
  EXPECT_GT(spider->getTile().x, 10.0f) << "the body travels with the bullet";
  ASSERT_TRUE(runUntil([&] { return spider->getHp() <= 0; }, 3000));
  EXPECT_LT(target->getHp(), hp);
  EXPECT_NEAR(spider->getTile().x, 13.0f, 1.0f);
  EXPECT_EQ(spider->getParent(), nullptr);
  spider->release();
}

// The suicide tank's blast has no target, is centred on the tank and hurts
// everyone in range, the tank's own team and buildings included.
TEST_F(BulletTypesFixture, TheSuicideBlastSparesNobodyInRange) {
  CFGBullet& blast = gunRow(506);
  blast.bulletType = Bullet::kInstant;
  blast.damage = 30;
  blast.bombRange = 2;
  blast.bombAttenuation = 0.0f;
  Unit* tank = quiet(unittype::kSuicideTank, Vec2(10.0f, 10.0f), west);
  Unit* own = victim(kTrooper, Vec2(11.0f, 10.0f), west);
  Unit* enemy = victim(kTrooper, Vec2(9.0f, 10.0f), east);
  Unit* ownDepot = born(kDepot, west, Vec2(10.0f, 12.0f));
  Unit* flier = victim(kFlier, Vec2(10.0f, 11.0f), east);
  Unit* far = victim(kTrooper, Vec2(15.0f, 10.0f), west);
  struct Row {
    const char* name;
    Unit* unit;
    int hp;
    bool hurt;
  } rows[] = {
      {"own soldier", own, own->getHp(), true},        {"enemy", enemy, enemy->getHp(), true},
      {"own building", ownDepot, ownDepot->getHp(), true}, {"flier", flier, flier->getHp(), false},
      {"out of range", far, far->getHp(), false},
  };
  Bullet* bullet =
      BulletManager::instance(true)->create(tank, 506, MuzzleData(), Vec2(), 0);
  ASSERT_NE(bullet, nullptr);
  ASSERT_EQ(std::type_index(typeid(*bullet)), std::type_index(typeid(BulletSuicideTank)));
  logic->addUnit(bullet, tank->getTile());
  tank->setHp(0);  // the blast of a dead tank still goes off
  runTicks(2);
  for (const Row& r : rows) EXPECT_EQ(r.unit->getHp() < r.hp, r.hurt) << r.name;
}

}  // namespace
}  // namespace combattest
