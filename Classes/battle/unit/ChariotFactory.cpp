#include "battle/unit/ChariotFactory.h"

#include "battle/logic/BattleLogic.h"

ChariotFactory::ChariotFactory() : ProducerBuilding(engine::Vec2(-60.0f, 50.0f)) {
  setType(unittype::kChariotFactory);
  setResourceFolder("ChariotFactory");
}

ChariotFactory* ChariotFactory::create() { return initAutoreleased(new ChariotFactory()); }

bool ChariotFactory::startMakingAction() {
  const BattleLogic* logic = getBattleLogic();
  return logic != nullptr && !logic->isRecovering();
}

bool ChariotFactory::endMakingAction() { return true; }
