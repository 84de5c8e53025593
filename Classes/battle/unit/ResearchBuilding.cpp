/*
 * Binds a research queue to a building at birth and advances it after each building tick. Recovery
 * or zero hit points hold back only the strip's refresh here, not the call to research().
 */
#include "battle/unit/ResearchBuilding.h"

#include "battle/logic/BattleLogic.h"
#include "battle/unit/MakeReaearchQueueUI.h"

void ResearchBuilding::onBorn() {
  Building::onBorn();
  initTechnologyResearch(this, getPlayer());
  queueStrip_ = MakeReaearchQueueUI::attachTo(*this, stripOffset_);
}

void ResearchBuilding::battleUpdate(int index) {
  Building::battleUpdate(index);
  research();
  const BattleLogic* logic = getBattleLogic();
  if (queueStrip_ && logic != nullptr && !logic->isRecovering() && getHp() >= 1) {
    queueStrip_->updateQueue(nullptr, &getQueue());
  }
}

void ResearchBuilding::hashLogicState(StateHasher& hasher) const {
  Building::hashLogicState(hasher);
  hashResearch(hasher);
}
