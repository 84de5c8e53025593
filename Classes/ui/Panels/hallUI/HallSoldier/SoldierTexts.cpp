/*
 * Derives display facts from unit and bullet rows and keeps no state.
 */
#include "ui/Panels/hallUI/HallSoldier/SoldierTexts.h"

#include "foundation/CFGBullet.h"
#include "foundation/CFGUnit.h"
#include "foundation/UnitTypeIds.h"

namespace soldiertexts {

namespace {
constexpr short kTechnologyPrerequisite = 3;
}  // namespace

std::string prerequisiteKey(const CFGUnit& row) {
  // Tested first, so a row with needType 3 gives "ArmorTy8" even if its needId equals a
  // laboratory's.
  if (row.needType == kTechnologyPrerequisite) return "ArmorTy8";
  if (row.needId == unittype::kBarrackLab || row.needId == unittype::kChariotLab ||
      row.needId == unittype::kAircommandLab) {
    return "ArmorTy7";
  }
  return "ArmorTy6";
}

const CFGBullet* shownBullet(const CFGUnit& row) {
  const CFGBullet* bullet = nullptr;
  if (row.airBulletId > 0) bullet = CFGBullet::getConfig(row.airBulletId);
  // Runs second to override the air bullet: air 5 with ground 9 gives row 9.
  if (row.groundBulletId > 0) bullet = CFGBullet::getConfig(row.groundBulletId);
  return bullet;
}

bool splashes(const CFGBullet& bullet) { return bullet.multipleRange > 0 || bullet.bombRange > 0; }

}  // namespace soldiertexts
