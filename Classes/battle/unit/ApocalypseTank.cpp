/*
 * Splits the tank's behaviour by target kind: the bullet id picks the muzzle table, and whether
 * the targets fly decides the turret's aim and the cannon's animation.
 */
#include "battle/unit/ApocalypseTank.h"

#include "foundation/CFGUnit.h"

#include "battle/unit/MuzzleTables.h"

ApocalypseTank::ApocalypseTank() {
  setType(unittype::kApocalypseTank);
  setResourceFolder("ApocalypseTank");
  setMuzzleCount(2);
}

ApocalypseTank* ApocalypseTank::create() { return initAutoreleased(new ApocalypseTank()); }

const std::vector<MuzzleSparkInfo>& ApocalypseTank::getMuzzleArray(int bulletId) const {
  // Static, so the returned reference outlives the call.
  static const std::vector<MuzzleSparkInfo> none;
  const CFGUnit* row = getConfig();
  if (row == nullptr) return none;
  // Id 0 matches nothing, even if the row holds 0.
  if (bulletId != 0 && bulletId == row->airBulletId) return muzzletables::apocalypseTankAir();
  if (bulletId != 0 && bulletId == row->groundBulletId) return muzzletables::apocalypseTankGround();
  return none;
}

Unit* ApocalypseTank::getDirectionTarget() const {
  for (int slot = 0; slot < kTargetSlots; ++slot) {
    Unit* target = getTarget(slot);
    if (target != nullptr && !target->isFlying()) return target;
  }
  // Null when slot 0 is empty, so callers must check.
  return getTarget(0);
}

bool ApocalypseTank::hasGroundSoldier() const {
  for (int slot = 0; slot < getTargetsMax() && slot < kTargetSlots; ++slot) {
    const Unit* target = getTarget(slot);
    if (target != nullptr && !target->isFlying()) return true;
  }
  return false;
}

void ApocalypseTank::playAttackAction() {
  if (hasGroundSoldier()) Tank::playAttackAction();
}
