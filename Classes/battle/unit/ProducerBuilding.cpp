#include "battle/unit/ProducerBuilding.h"

#include "battle/logic/BattleLogic.h"
#include "battle/unit/MakeReaearchQueueUI.h"

void ProducerBuilding::onBorn() {
  Building::onBorn();
  initSoldierMake(this, getPlayer());
  queueStrip_ = MakeReaearchQueueUI::attachTo(*this, stripOffset_);
}

void ProducerBuilding::battleUpdate(int index) {
  Building::battleUpdate(index);
  makeSoldier();
  const BattleLogic* logic = getBattleLogic();
  if (queueStrip_ && logic != nullptr && !logic->isRecovering() && getHp() >= 1) {
    queueStrip_->updateQueue(&getQueue(), nullptr);
  }
}

void ProducerBuilding::onDie(Unit* killer, BattlePlayer* killerPlayer) {
  setBuildingBorn(nullptr);
  removeAllSoldier();
  // A lost producer sends nobody anywhere; its rally unit is let go.
  setRallyUnit(nullptr);
  Building::onDie(killer, killerPlayer);
}

void ProducerBuilding::hashLogicState(StateHasher& hasher) const {
  Building::hashLogicState(hasher);
  hashProduction(hasher);
}
