/*
 * Sets up the vehicle producer and decides when its making animation may start: without battle
 * logic, or while the battle recovers, the start is refused and returns false.
 */
#include "battle/unit/ChariotFactory.h"

#include "battle/logic/BattleLogic.h"
#include "battle/unit/HPBar.h"
#include "foundation/CFGUnit.h"

namespace {

constexpr float kHpBarDrop = -16.8f;  // by use height

}  // namespace

ChariotFactory::ChariotFactory() : ProducerBuilding(engine::Vec2(-60.0f, 50.0f)) {
  setType(unittype::kChariotFactory);
  setResourceFolder("ChariotFactory");
}

ChariotFactory* ChariotFactory::create() { return initAutoreleased(new ChariotFactory()); }

bool ChariotFactory::startMakingAction() {
  const BattleLogic* logic = getBattleLogic();
  if (logic == nullptr || logic->isRecovering()) return false;
  makingAnimation();
  return true;
}

bool ChariotFactory::endMakingAction() { return true; }

void ChariotFactory::updateAnimation() { updateMakingFlags(); }

void ChariotFactory::showHP() {
  Building::showHP();
  if (HPBar* bar = getHPBar()) {
    const CFGUnit* row = getConfig();
    // A config height of 2 puts the bar at -33.6; without a config row the factor is 0 and the bar
    // sits at y 0.
    bar->setPositionY(kHpBarDrop * (row != nullptr ? static_cast<float>(row->height) : 0.0f));
  }
}
