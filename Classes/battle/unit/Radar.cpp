/*
 * Runs the radar as a unit that lives on a countdown instead of on damage: birth gives it one hit
 * point and its full lifetime, and each tick takes the elapsed time off until it dies without a
 * killer.
 */
#include "battle/unit/Radar.h"

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleLogicServices.h"
#include "battle/logic/StateHasher.h"
#include "engine/actions/FadeOut.h"

Radar::Radar() {
  setType(unittype::kRadar);
  setResourceFolder("Radar");
  setUnitClass(kUnitClassRadar);
}

Radar* Radar::create() { return initAutoreleased(new Radar()); }

void Radar::onBorn() {
  Unit::onBorn();
  setHp(1);
  lifetime_ = kLifetimeMs;
  if (BattleLogic* logic = getBattleLogic()) {
    logic->services().playBattleSound("sound/battle/common/radar.mp3", getPlayer());
  }
}

void Radar::battleUpdate(int /*index*/) {
  if (getHp() < 1) return;
  const BattleLogic* logic = getBattleLogic();
  lifetime_ -= logic != nullptr ? logic->getThinkElapsed() : BattleLogic::kThinkMs;
  if (lifetime_ <= 0) {
    // Zero hit points make the guard at the top turn away any later tick.
    setHp(0);
    onDie(nullptr, nullptr);
    dieAndRemoveSelf();
    return;
  }
  if (lifetime_ <= kFadeMs && !fading_) {
    // Set even without presentation, because the flag is part of the state hash.
    fading_ = true;
    if (isPresentationOn()) runAction(engine::FadeOut::create(static_cast<float>(kFadeMs) / 1000.0f));
  }
}

void Radar::hashLogicState(StateHasher& hasher) const {
  Unit::hashLogicState(hasher);
  hasher.add(lifetime_, fading_);
}
