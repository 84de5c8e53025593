#include "battle/unit/SuicideTank.h"

#include "battle/logic/StateHasher.h"

namespace {
constexpr int16_t kStartDirection = 6;
}  // namespace

SuicideTank::SuicideTank() {
  setType(unittype::kSuicideTank);
  setResourceFolder("SuicideTank");
  initDirections(kStartDirection, kStartDirection);
  setHasSeparateGun(false);
}

SuicideTank* SuicideTank::create() { return initAutoreleased(new SuicideTank()); }

// The battle holds the tank until its sweep of the dead: the attack logic
// that called this fires the tank's shots after it, from a dead but valid unit.
void SuicideTank::attack() {
  Tank::attack();
  exploded_ = true;
  setHp(0);
  onDie(getTarget(0), nullptr);
  dieAndRemoveSelf();
}

// The blast is only created here, never hit from here: it waits for its turn
// in the bullet loop, so an area hit that killed the tank finishes its own
// walk first.
void SuicideTank::onDie(Unit* killer, BattlePlayer* killerPlayer) {
  Tank::onDie(killer, killerPlayer);
  if (killer == nullptr || exploded_) return;
  const UnitType killerType = killer->getType();
  if (killerType == unittype::kMindController || killerType == unittype::kSpacetimeMan) return;
  createBullet(getGroundBulletId(), getTile());
}

void SuicideTank::dieAndRemoveSelf() { removeFromParentAndCleanup(true); }

void SuicideTank::hashLogicState(StateHasher& hasher) const {
  hasher.add(exploded_);
  Tank::hashLogicState(hasher);
}
