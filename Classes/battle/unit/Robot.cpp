/*
 * A soldier whose muzzles depend on the bullet and whose attack frames depend on the target. The
 * remembered look links the methods: playAttackAction sets it, getFormat reads it to pick the
 * folder, and a new target or a status other than attack clears it so that the next attack raises
 * the arm again.
 */
#include "battle/unit/Robot.h"

#include "battle/logic/BattleLogic.h"
#include "battle/unit/MuzzleTables.h"

namespace {
constexpr int16_t kRobotHpBarOffset = 108;
constexpr float kRobotSelectCircle = 84.0f;
constexpr float kRobotRadius = 32.0f;
constexpr float kArmFrameSeconds = 0.1f;
}  // namespace

Robot::Robot() {
  setType(unittype::kRobot);
  setResourceFolder("Robot");
  setHpBarOffset(kRobotHpBarOffset);
  setSelectCircleSize(kRobotSelectCircle);
  setRadius(kRobotRadius);
}

Robot* Robot::create() { return initAutoreleased(new Robot()); }

const std::vector<MuzzleSparkInfo>& Robot::getMuzzleArray(int bulletId) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::vector<MuzzleSparkInfo> none;
  if (bulletId == getAirBulletId()) return muzzletables::robotAir();
  if (bulletId == getGroundBulletId()) return muzzletables::robotGround();
  return none;
}

std::string Robot::getFormat(const char* pattern, int16_t direction) const {
  if (getUnitStatus() != kUnitStatusAttack) return Soldier::getFormat(pattern, direction);
  const char* folder = attackLook_ == kLookGround ? "attack" : "attack1";
  return formatName(pattern, getResourceFolder().c_str(), folder, direction);
}

void Robot::setTarget(LogicUnit* target, int slot) {
  Soldier::setTarget(target, slot);
  attackLook_ = kLookNone;
}

void Robot::setUnitStatus(const UnitStatus& status) {
  Soldier::setUnitStatus(status);
  if (status != kUnitStatusAttack) attackLook_ = kLookNone;
}

void Robot::playAttackAction() {
  const BattleLogic* logic = getBattleLogic();
  if (logic != nullptr && logic->isRecovering()) return;
  const Unit* first = getTarget(0);
  const int wanted = first != nullptr && first->isFlying() ? kLookAir : kLookGround;
  // The arm stays raised between shots at the same kind of target; replaying would start the
  // animation over with each shot.
  if (wanted == attackLook_) return;
  // Stored before the animations start, since getFormat chooses the attack folder from it.
  attackLook_ = wanted;
  const int16_t gun = getDirectionGun();
  playAction(getMainSprite(), gun, kBodyPattern, kPlayOnce, kArmFrameSeconds, 0.0f);
  playAction(getMainColorOverlay(), gun, kColorPattern, kPlayOnce, kArmFrameSeconds, 0.0f);
}

void Robot::dieAndRemoveSelf() { dieAsWreck(); }
