#include "battle/unit/Barrack.h"

#include "battle/logic/BattleLogic.h"

Barrack::Barrack() : ProducerBuilding(engine::Vec2(-30.0f, 50.0f)) {
  setType(unittype::kBarrack);
  setResourceFolder("Barrack");
}

Barrack* Barrack::create() { return initAutoreleased(new Barrack()); }

bool Barrack::startMakingAction() {
  const BattleLogic* logic = getBattleLogic();
  return logic != nullptr && !logic->isRecovering();
}

bool Barrack::endMakingAction() {
  const BattleLogic* logic = getBattleLogic();
  return logic != nullptr && !logic->isRecovering();
}
