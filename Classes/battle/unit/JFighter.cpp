/*
 * Fires from a cycle of muzzles whose current turn decides the wait before the next shot.
 * attackLogic() first restarts an idle cycle, then lets Aircraft decide whether to fire, and
 * creates a bullet just when that succeeds.
 */
#include "battle/unit/JFighter.h"

#include "battle/unit/MuzzleTables.h"

namespace {
constexpr float kJFighterRadius = 36.0f;
constexpr float kJFighterSelectCircle = 74.0f;
constexpr int32_t kReloadMuzzle = 4;
}  // namespace

JFighter::JFighter() {
  setType(unittype::kJFighter);
  setResourceFolder("JFighter");
  setRadius(kJFighterRadius);
  setSelectCircleSize(kJFighterSelectCircle);
  setMuzzleCount(kMuzzles);
}

JFighter* JFighter::create() { return initAutoreleased(new JFighter()); }

const std::vector<MuzzleSparkInfo>& JFighter::getMuzzleArray(int /*bulletId*/) const { return muzzletables::jFighter(); }

int32_t JFighter::getAttackSpeed(bool air) const {
  return getMuzzleTurn() == kReloadMuzzle ? kReloadMs : Aircraft::getAttackSpeed(air);
}

bool JFighter::attackLogic() {
  // Idle time counts from when the next shot was due: if that was 5000, the cycle restarts from
  // 6000 on.
  if (getBattleTime() - getNextAttackTime() >= kIdleRestartMs) setMuzzleTurn(0);
  if (!Aircraft::attackLogic()) return false;
  createBullet(getTarget(0));
  return true;
}
