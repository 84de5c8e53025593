#include "battle/unit/BulletManager.h"

#include "battle/unit/Bullet.h"
#include "battle/unit/BulletHarvester.h"
#include "battle/unit/Unit.h"
#include "engine/base/Log.h"
#include "foundation/CFGBullet.h"

namespace {

constexpr const char* kTag = "BulletManager";

}  // namespace

Bullet* BulletManager::create(Unit* source, Unit* target, int bulletId, const MuzzleData& muzzle,
                              const engine::Vec2& point, int power) {
  if (CFGBullet::getConfig(bulletId) == nullptr) {
    IV_LOGW(kTag, "bullet %d of unit type %d has no row in the bullet table: no shot", bulletId,
            source != nullptr ? source->getType() : 0);
    return nullptr;
  }
  // Each firing unit's own kind of bullet (flights, pictures, bounces, holds)
  // is chosen here by the source's type; the kinds not built yet fire the
  // plain bullet, whose hit rules are the ones every kind shares.
  Bullet* bullet = source != nullptr && source->getType() == unittype::kHarvester ? new BulletHarvester() : new Bullet();
  if (!bullet->init()) {
    bullet->release();
    return nullptr;
  }
  bullet->initWith(source, target, bulletId, muzzle, point, power);
  bullet->autorelease();
  return bullet;
}

Bullet* BulletManager::create(Unit* source, int bulletId, const MuzzleData& muzzle, const engine::Vec2& point,
                              int power) {
  return create(source, nullptr, bulletId, muzzle, point, power);
}

Bullet* BulletManager::create(Unit* source, int bulletId, const MuzzleData& muzzle, Unit* target, int power) {
  return create(source, target, bulletId, muzzle, engine::Vec2(), power);
}
