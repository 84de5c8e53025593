/*
 * Adds a third flag to the producer's making animation, showing it only while production runs.
 * Both making actions return false during recovery and leave the flags untouched.
 */
#include "battle/unit/Barrack.h"

#include "battle/logic/BattleLogic.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/sprite/Sprite.h"

namespace {

constexpr float kThirdFlagFadeSeconds = 0.3f;

}  // namespace

Barrack::Barrack() : ProducerBuilding(engine::Vec2(-30.0f, 50.0f)) {
  setType(unittype::kBarrack);
  setResourceFolder("Barrack");
}

Barrack* Barrack::create() { return initAutoreleased(new Barrack()); }

bool Barrack::startMakingAction() {
  const BattleLogic* logic = getBattleLogic();
  if (logic == nullptr || logic->isRecovering()) return false;
  makingAnimation();
  // Must follow `makingAnimation`, which sets this flag's opacity to 0 for the fade to start from.
  if (engine::Sprite* flag = flagSlot(2); flag != nullptr && isPresentationOn()) {
    flag->runAction(engine::FadeIn::create(kThirdFlagFadeSeconds));
  }
  return true;
}

bool Barrack::endMakingAction() {
  const BattleLogic* logic = getBattleLogic();
  if (logic == nullptr || logic->isRecovering()) return false;
  // Bound by reference, so the null below empties the slot itself while the old sprite fades out
  // and removes itself.
  if (engine::Sprite*& flag = flagSlot(2); flag != nullptr) {
    // Ends a fade-in still running, which would otherwise compete with the fade-out over the
    // opacity.
    flag->stopAllActions();
    flag->runAction(engine::Sequence::create({engine::FadeOut::create(kThirdFlagFadeSeconds),
                                              engine::RemoveSelf::create()}));
    flag = nullptr;
  }
  return true;
}

void Barrack::updateAnimation() { updateMakingFlags(); }

void Barrack::makingAnimation() {
  if (!isPresentationOn()) return;
  ProducerBuilding::makingAnimation();
  if (engine::Sprite* flag = flagSlot(2)) flag->setOpacity(0);
}
