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
// No new shot while the flame burns.
constexpr int32_t kNeverMs = std::numeric_limits<int32_t>::max();
// float(battle time) is exact below 2^24 ms (about 4.6 hours of battle).
[[maybe_unused]] constexpr int32_t kExactFloatTime = 1 << 24;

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

void FireCar::takeFlame(BulletFireCar* flame) {
  if (flame != nullptr) flame->retain();
  BulletFireCar* previous = releaseFlame();
  flame_ = flame;
  if (previous != nullptr) previous->release();
}

BulletFireCar* FireCar::releaseFlame() {
  BulletFireCar* flame = flame_;
  flame_ = nullptr;
  return flame;
}

void FireCar::setTarget(LogicUnit* target, int slot) {
  if (fromLogic(target) != getTarget(0)) stopAttack(false);
  Tank::setTarget(target, slot);
}

bool FireCar::attackLogic() {
  Unit* aimed = getDirectionTarget();
  Unit* first = getTarget(0);
  if (aimed == nullptr || first == nullptr) return false;
  if (getUnitStatus() == kUnitStatusMove) {
    setUnitStatus(kUnitStatusStand);
    getRoad().clear();
    playStandAction();
  }
  const int32_t now = getBattleTime();
  assert(now < kExactFloatTime);
  const engine::Vec2 aim = tileToPoint(getAttackTile(aimed));
  const int16_t direction = directionByTagetPos(aim, getPosition());
  float turnMs = 0.0f;
  if (direction != getLastShotDirection()) {
    setLastShotDirection(direction);
    if (direction != getDirectionGun()) turnMs = turnGun(direction) * 1000.0f;
  }
  setNextThinkTime(logicmath::toInt(turnMs + static_cast<float>(now)));
  if (getNextThinkTime() > getNextAttackTime()) setNextAttackTime(getNextThinkTime());
  if (flame_ != nullptr) setChaseTime(now + kChaseWhileBurningMs);
  if (now < getNextAttackTime()) return false;

  attack();
  setNextAttackTime(kNeverMs);
  setNextThinkTime(now + getAttackActionTime(first->isFlying()));
  const int slots = getTargetsMax() < kTargetSlots ? getTargetsMax() : kTargetSlots;
  int groundShots = 0;
  int airShots = 0;
  for (int slot = 0; slot < slots; ++slot) {
    Unit* target = getTarget(slot);
    if (target == nullptr) continue;
    if (target->isFlying() ? airShots >= getAirMax() : groundShots >= getGroundMax()) continue;
    if (target->isFlying()) {
      ++airShots;
    } else {
      ++groundShots;
    }
    takeFlame(dynamic_cast<BulletFireCar*>(createBullet(target)));
  }
  // No flame came of it (no bullet row): the car rests as after a cancelled
  // shot instead of waiting forever for a flame that never burns.
  if (flame_ == nullptr) {
    setNextThinkTime(now + kRestAfterFlameMs);
    setNextAttackTime(now + kRestAfterFlameMs);
  }
  return true;
}

void FireCar::stopAttack(bool failed) {
  BulletFireCar* flame = releaseFlame();
  if (flame == nullptr) return;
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

void FireCar::leaveLists() {
  if (BulletFireCar* flame = releaseFlame()) flame->release();
}

void FireCar::hashLogicState(StateHasher& hasher) const {
  const bool burning = flame_ != nullptr;
  hasher.add(burning, burning ? flame_->getFireTime() : int32_t{0}, burning ? flame_->getNextDamageTime() : int32_t{0});
  Tank::hashLogicState(hasher);
}
