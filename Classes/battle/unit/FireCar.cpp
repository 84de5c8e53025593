/*
 * Runs a vehicle whose weapon is one lasting flame, held by a retained pointer. attackLogic aims
 * and lights the flame, and stopAttack ends it and delays the next thought and attack. Every path
 * that lets the flame go first clears the pointer through releaseFlame, then drops the reference,
 * so it is released once.
 */
#include "battle/unit/FireCar.h"

#include <cassert>
#include <cstdint>
#include <limits>

#include "battle/logic/StateHasher.h"
#include "battle/unit/BulletFireCar.h"
#include "battle/unit/MuzzleTables.h"
#include "foundation/LogicMath.h"

namespace {

// After a flame ends the car waits this long before it thinks and fires again.
constexpr int32_t kRestAfterFlameMs = 400;
// While a flame burns the car chases its target no sooner than this.
constexpr int32_t kChaseWhileBurningMs = 400;

}  // namespace

FireCar::FireCar() {
  setType(unittype::kFireCar);
  setResourceFolder("FireCar");
}

FireCar::~FireCar() {
  if (BulletFireCar* flame = releaseFlame()) flame->release();
}

FireCar* FireCar::create() { return initAutoreleased(new FireCar()); }

const std::vector<MuzzleSparkInfo>& FireCar::getMuzzleArray(int /*bulletId*/) const { return muzzletables::fireCar(); }

// The new flame is retained before the old one is released, so passing the flame already held
// cannot destroy it.
void FireCar::takeFlame(BulletFireCar* flame) {
  if (flame != nullptr) flame->retain();
  BulletFireCar* previous = releaseFlame();
  flame_ = flame;
  if (previous != nullptr) previous->release();
}

// Hands the reference over to the caller, who must release it.
BulletFireCar* FireCar::releaseFlame() {
  BulletFireCar* flame = flame_;
  flame_ = nullptr;
  return flame;
}

void FireCar::setTarget(LogicUnit* target, int slot) {
  // The old flame ends before the base class stores the new target; setting the same target again
  // leaves it burning.
  if (fromLogic(target) != getTarget(0)) stopAttack(false);
  Tank::setTarget(target, slot);
}

bool FireCar::attackLogic() {
  const ChannelStep step = aimChannel();
  if (step == kChannelNoTarget) return false;
  // Each call with a target pushes the chase time to 400 ms from now while the flame burns, even
  // if the step is still waiting.
  if (flame_ != nullptr) setChaseTime(getBattleTime() + kChaseWhileBurningMs);
  if (step == kChannelWaiting) return false;
  fireChannel(
      [this](Unit* bullet) {
        // A bullet of another kind casts to null, so no flame is held and the callback reports
        // false.
        takeFlame(dynamic_cast<BulletFireCar*>(bullet));
        return flame_ != nullptr;
      },
      kRestAfterFlameMs);
  return true;
}

void FireCar::stopAttack(bool failed) {
  BulletFireCar* flame = releaseFlame();
  if (flame == nullptr) return;
  // The pointer is already clear here, so a forgetFlame call made while the flame ends finds no
  // match and cannot release it twice.
  flame->endFlame(failed);
  flame->release();
  const int32_t now = getBattleTime();
  setNextThinkTime(now + kRestAfterFlameMs);
  setNextAttackTime(now + kRestAfterFlameMs);
}

void FireCar::forgetFlame(const BulletFireCar* flame) {
  if (flame == nullptr || flame != flame_) return;
  releaseFlame()->release();
}

void FireCar::onDie(Unit* killer, BattlePlayer* killerPlayer) {
  Tank::onDie(killer, killerPlayer);
  stopAttack(false);
}

// Only the reference is dropped; endFlame is not called and no rest time is set.
void FireCar::leaveLists() {
  if (BulletFireCar* flame = releaseFlame()) flame->release();
}

void FireCar::hashLogicState(StateHasher& hasher) const {
  const bool burning = flame_ != nullptr;
  // Without a flame both times are hashed as 0, so the number of hashed values stays the same.
  hasher.add(burning, burning ? flame_->getFireTime() : int32_t{0}, burning ? flame_->getNextDamageTime() : int32_t{0});
  Tank::hashLogicState(hasher);
}
