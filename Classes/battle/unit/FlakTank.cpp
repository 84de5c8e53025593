/*
 * Runs an anti-air tank with a magazine of four shots. attack first credits the reload time
 * gathered since the tank left the attack status, then fires and advances the shot counter, which
 * getAttackSpeed reads to lengthen the interval at the start of a magazine.
 */
#include "battle/unit/FlakTank.h"

#include <algorithm>

#include "battle/logic/StateHasher.h"
#include "battle/unit/MuzzleTables.h"

FlakTank::FlakTank() {
  setType(unittype::kFlakTank);
  setResourceFolder("FlakTank");
  setMuzzleCount(4);
}

FlakTank* FlakTank::create() { return initAutoreleased(new FlakTank()); }

const std::vector<MuzzleSparkInfo>& FlakTank::getMuzzleArray(int /*bulletId*/) const { return muzzletables::flakTank(); }

namespace {
constexpr int32_t kFreshMagazineWaitMs = 1000;
constexpr int32_t kRefillMsPerShot = 500;
constexpr int32_t kMagazineShots = 4;
}  // namespace

int32_t FlakTank::getAttackSpeed(bool air) const {
  return Unit::getAttackSpeed(air) + (burstCount_ == 0 ? kFreshMagazineWaitMs : 0);
}

void FlakTank::attack() {
  filledBullets();
  Unit::attack();
  // The counter runs 0, 1, 2, 3, 0, so 0 means a full magazine.
  burstCount_ = (burstCount_ + 1) % kMagazineShots;
}

void FlakTank::setUnitStatus(const UnitStatus& status) {
  if (status == getUnitStatus()) return;
  // Only the first change out of attack starts the clock; later changes between other statuses
  // keep that start.
  if (status != kUnitStatusAttack && reloadStart_ == 0) reloadStart_ = getBattleTime();
  Unit::setUnitStatus(status);
}

void FlakTank::filledBullets() {
  if (reloadStart_ <= 0) return;
  // With 3 shots fired and 1200 ms elapsed, two come back and the count drops to 1.
  const int32_t elapsed = getBattleTime() - reloadStart_;
  // Integer division: one shot back per whole 500 ms.
  if (elapsed > 0) burstCount_ = std::max(0, burstCount_ - elapsed / kRefillMsPerShot);
  reloadStart_ = 0;
}

void FlakTank::hashLogicState(StateHasher& hasher) const {
  hasher.add(burstCount_, reloadStart_);
  Tank::hashLogicState(hasher);
}

void FlakTank::playAttackAction() {
  if (picturesOn()) hideEffectLayer();
}
