/*
 * Ties a production queue to a building's life: bound at birth, stepped after the building's own
 * tick, emptied at death and added to the state hash. The strip and the flags only show the queue.
 * Flags are started from outside through updateMakingFlags, but stop by themselves when they find
 * the queue empty.
 */
#include "battle/unit/ProducerBuilding.h"

#include "battle/logic/BattleLogic.h"
#include "battle/unit/MakeReaearchQueueUI.h"
#include "Common/component/ActionFactory.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/sprite/Sprite.h"

void ProducerBuilding::onBorn() {
  Building::onBorn();
  initSoldierMake(this, getPlayer());
  queueStrip_ = MakeReaearchQueueUI::attachTo(*this, stripOffset_);
}

void ProducerBuilding::battleUpdate(int index) {
  Building::battleUpdate(index);
  makeSoldier();
  const BattleLogic* logic = getBattleLogic();
  // The queue itself has already stepped above; only its display is skipped while the battle
  // recovers or once the building is dead.
  if (queueStrip_ && logic != nullptr && !logic->isRecovering() && getHp() >= 1) {
    queueStrip_->updateQueue(&getQueue(), nullptr);
  }
}

void ProducerBuilding::onDie(Unit* killer, BattlePlayer* killerPlayer) {
  // The production side is cleared while the building is still intact, before the base class
  // handles the death.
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

void ProducerBuilding::makingAnimation() {
  if (!isPresentationOn()) return;
  for (int i = 0; i < 3; ++i) {
    const std::string pattern = flagPattern(i);
    const std::string first = formatName(pattern.c_str(), 0);
    // A reference to the stored pointer, so creating or removing a flag below updates the slot
    // itself.
    engine::Sprite*& flag = flagSlot(i);
    if (!hasPicture(first)) {
      if (flag != nullptr) {
        flag->removeFromParentAndCleanup(true);
        flag = nullptr;
      }
      continue;
    }
    if (flag == nullptr) {
      flag = createPicture(first);
      addChild(flag);
    } else {
      flag->stopAllActions();
    }
    engine::Animate* run = ActionFactory::createAnimate("", pattern, kFlagFrameSeconds, 0.0f);
    if (run == nullptr) continue;
    // The flag asks its building after each run: an idle factory's flag stands still.
    engine::Sprite* sprite = flag;
    // The check follows a full run, so a queue that empties midway still lets the flag finish its
    // frames. The parent is looked up at each call instead of being captured.
    engine::CallFunc* check = engine::CallFunc::create([sprite] {
      auto* producer = dynamic_cast<ProducerBuilding*>(sprite->getParent());
      if (producer == nullptr || producer->getQueue().empty()) sprite->stopAllActions();
    });
    flag->runAction(engine::RepeatForever::create(engine::Sequence::create({run, check})));
  }
}

void ProducerBuilding::updateMakingFlags() {
  if (!getQueue().empty()) {
    const BattleLogic* logic = getBattleLogic();
    // During recovery the flags stay as they are, even with entries in the queue.
    if (logic == nullptr || !logic->isRecovering()) makingAnimation();
    return;
  }
  for (int i = 0; i < 2; ++i) {
    const std::string first = formatName(flagPattern(i).c_str(), 0);
    engine::Sprite*& flag = flagSlot(i);
    if (!hasPicture(first)) {
      if (flag != nullptr) {
        flag->removeFromParentAndCleanup(true);
        flag = nullptr;
      }
    } else if (flag != nullptr) {
      flag->stopAllActions();  // keeps the frame it shows
    } else {
      flag = createPicture(first);
      addChild(flag);
    }
  }
}
