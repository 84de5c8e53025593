/*
 * Turns a firing unit into the right bullet object. All three create overloads end in the first
 * one, which checks the bullet id against the table, picks a class from the source's type, then
 * runs init and initWith before handing the object over. The id decides whether there is a shot at
 * all and goes on to initWith, but it plays no part in choosing the class. The functions keep
 * nothing between calls.
 */
#include "battle/unit/BulletManager.h"

#include "battle/logic/LogicUnit.h"
#include "battle/unit/Bullet.h"
#include "battle/unit/BulletBounceBeam.h"
#include "battle/unit/BulletFireCar.h"
#include "battle/unit/BulletHarvester.h"
#include "battle/unit/BulletHoldBeam.h"
#include "battle/unit/BulletMissileBombs.h"
#include "battle/unit/BulletTypes.h"
#include "battle/unit/Unit.h"
#include "engine/base/Log.h"
#include "foundation/CFGBullet.h"

namespace {

constexpr const char* kTag = "BulletManager";
// The missile types (bullet ids) of the shield and the pulse.
constexpr int32_t kShieldMissile = 1002;
constexpr int32_t kPulseMissile = 1003;

// The missile centre's bomb, by the centre's missile type.
Bullet* makeBomb(Unit* centre) {
  // A centre that yields no missile interface counts as type 0 and so falls to the high explosive
  // bomb, as does every type other than 1002 and 1003.
  LogicMissileCenter* missiles = centre->asMissileCenter();
  switch (missiles != nullptr ? missiles->getMissileType() : 0) {
    case kShieldMissile: return new BulletSuperShieldBomb();
    case kPulseMissile: return new BulletElectricityMagneticBomb();
    default: return new BulletHighExplosiveBomb();
  }
}

// The bullet kind of a source; a flying target picks the air kind of the
// types that have one. Null for types without a kind of their own.
Bullet* makeBulletFor(Unit* source, const Unit* target) {
  // A shot at a ground point has no target and counts as not flying, so a robot firing at a tile
  // gets BulletRobot, not BulletRobotAir.
  const bool flyingTarget = target != nullptr && target->isFlying();
  switch (source != nullptr ? static_cast<int>(source->getType()) : 0) {
    case unittype::kMissileCenter: return makeBomb(source);
    case unittype::kPrismTower: return new BulletPrismTower();
    case unittype::kMindController: return new BulletMindController();
    case unittype::kSpacetimeMan: return new BulletSpacetimeMan();
    case unittype::kLightTank: return new BulletLightTank();
    case unittype::kMissiles: return new BulletMissiles();
    case unittype::kAmericanSoldier: return new BulletAmericanSoldier();
    case unittype::kTeslaTrooper: return new BulletTeslaTrooper();
    case unittype::kMutantBug: return new BulletMutantBug();
    // The cast gives both arms of the conditional the common type Bullet*; two unrelated derived
    // pointers would not compile.
    case unittype::kRobot: return flyingTarget ? static_cast<Bullet*>(new BulletRobotAir()) : new BulletRobot();
    case unittype::kGrizzlyTank: return new BulletGrizzlyTank();
    case unittype::kFlakTank: return new BulletFlakTank();
    case unittype::kApocalypseTank: return flyingTarget ? static_cast<Bullet*>(new BulletApocalypseTankAir()) : new BulletApocalypseTank();
    case unittype::kMirageTank: return new BulletMirageTank();
    case unittype::kHeavyArmorTank: return new BulletHeavyArmorTank();
    case unittype::kSuicideTank: return new BulletSuicideTank();
    case unittype::kRocketCar: return new BulletRocketCar();
    case unittype::kArmoredVehicle: return new BulletArmoredVehicle();
    case unittype::kFireCar: return new BulletFireCar();
    case unittype::kSpider: return new BulletSpider();
    case unittype::kFlyMan: return new BulletFlyMan();
    case unittype::kBomber: return new BulletBomber();
    case unittype::kStealthFighter: return new BulletStealthFighter();
    case unittype::kAirShip: return new BulletAirShip();
    case unittype::kJFighter: return new BulletJFighter();
    default: return nullptr;
  }
}

}  // namespace

Bullet* BulletManager::create(Unit* source, Unit* target, int bulletId, const MuzzleData& muzzle,
                              const engine::Vec2& point, int power) {
  // Tested before anything is allocated, so this exit has nothing to release.
  if (CFGBullet::getConfig(bulletId) == nullptr) {
    IV_LOGW(kTag, "bullet %d of unit type %d has no row in the bullet table: no shot", bulletId,
            source != nullptr ? source->getType() : 0);
    return nullptr;
  }
  // Each firing unit's own kind of bullet (flights, pictures, bounces, holds)
  // is chosen by the source's type; other sources fire the plain bullet,
  // whose hit rules every kind shares.
  Bullet* bullet = makeBulletFor(source, target);
  // The harvester is absent from the switch above and is picked here. A null source is tested
  // first and gets the plain bullet.
  if (bullet == nullptr) {
    bullet = source != nullptr && source->getType() == unittype::kHarvester ? new BulletHarvester() : new Bullet();
  }
  // Until autorelease is called this function owns the new object, so a failed init has to release
  // it here.
  if (!bullet->init()) {
    bullet->release();
    return nullptr;
  }
  bullet->initWith(source, target, bulletId, muzzle, point, power);
  // From here the pool holds the reference: a caller that wants the bullet must add or retain it
  // before the pool is drained.
  bullet->autorelease();
  return bullet;
}

Bullet* BulletManager::create(Unit* source, int bulletId, const MuzzleData& muzzle, const engine::Vec2& point,
                              int power) {
  // The explicit null target selects the six-argument overload and also rules out the air kinds.
  return create(source, nullptr, bulletId, muzzle, point, power);
}

Bullet* BulletManager::create(Unit* source, int bulletId, const MuzzleData& muzzle, Unit* target, int power) {
  // Here the target follows the muzzle, unlike in the full overload; the point is left at its
  // default because the unit itself is the aim.
  return create(source, target, bulletId, muzzle, engine::Vec2(), power);
}
