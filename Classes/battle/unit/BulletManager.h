#pragma once
// Makes the battle's bullets. A process-wide singleton with no state of its
// own, created on first use; the caller adds what it makes to the battle
// (`BattleLogic::addUnit`), which keeps it.
#include "battle/unit/MuzzleSparkInfo.h"
#include "engine/base/Vec2.h"
#include "foundation/Singleton.h"

class Bullet;
class Unit;

class BulletManager : public Singleton<BulletManager> {
 public:
  BulletManager() = default;

  // A bullet of the kind that belongs to the source, set up from it and
  // autoreleased; null, with a log line, for a bullet id that has no row in
  // the bullet table (no shot is fired). `power` is the bounce generation, 0
  // for every ordinary shot; `point` is a ground point in tiles.
  Bullet* create(Unit* source, Unit* target, int bulletId, const MuzzleData& muzzle, const engine::Vec2& point,
                 int power);
  // A shot at a ground point.
  Bullet* create(Unit* source, int bulletId, const MuzzleData& muzzle, const engine::Vec2& point, int power);
  // A shot at a unit (recorded point (0, 0)).
  Bullet* create(Unit* source, int bulletId, const MuzzleData& muzzle, Unit* target, int power);
};
