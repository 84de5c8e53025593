/*
 * Limits which units the beam soldier may target and supplies its muzzle table. canAttack()
 * applies its own refusals first and leaves the remaining cases to Unit::canAttack().
 */
#include "battle/unit/MindController.h"

#include "battle/unit/MuzzleTables.h"

MindController::MindController() {
  setType(unittype::kMindController);
  setResourceFolder("MindController");
}

MindController* MindController::create() { return initAutoreleased(new MindController()); }

bool MindController::canAttack(const Unit* target) const {
  // The null test must stay first, as the later tests read the target.
  if (target == nullptr || target == this || target->getUnitClass() == kUnitClassBuilding) return false;
  switch (target->getUnitType()) {
    case unittype::kSpider:
    case unittype::kMutantBug:
    case unittype::kMindController:
    case unittype::kRobot:
      return false;
    default:
      break;
  }
  if (target->getEffectInfo().timeStopHolder != nullptr) return false;
  return Unit::canAttack(target);
}

const std::vector<MuzzleSparkInfo>& MindController::getMuzzleArray(int /*bulletId*/) const {
  return muzzletables::mindController();
}
