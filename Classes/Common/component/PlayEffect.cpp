/*
 * Creates an instant action that carries an effect name and does nothing in update.
 */
#include "Common/component/PlayEffect.h"

PlayEffect* PlayEffect::create(const std::string& effectName) {
  auto* action = new PlayEffect();
  action->effectName_ = effectName;
  action->autorelease();
  return action;
}

void PlayEffect::update(float) {}
