/*
 * Shields a unit from enter() to exit() through the shared effect info, with a turning picture as
 * decoration. The flag and the calls to resetExpectHp() do not depend on the picture, so the
 * shield also works when no sprite could be attached. update() watches the remaining duration and
 * starts the fade-out once.
 */
#include "battle/unit/InvincibleEffect.h"

#include "battle/unit/EffectSprite.h"
#include "battle/unit/Unit.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/sprite/Sprite.h"

namespace {
constexpr float kTurnSeconds = 8.0f;
constexpr float kFadeInSeconds = 0.5f;
constexpr float kFadeInRate = 2.0f;
constexpr int kFadeOutMs = 500;
}  // namespace

InvincibleEffect* InvincibleEffect::create(int32_t durationMs) {
  return autoreleased(new InvincibleEffect(durationMs));
}

InvincibleEffect::~InvincibleEffect() {
  if (sprite_ != nullptr) sprite_->release();
}

bool InvincibleEffect::enter(Unit* unit) {
  getMutableEffectInfo(unit).shielded = true;
  sprite_ = EffectSprite::attach(unit, unit->getResourceFolder() + "/append/effect/invincible/0.png");
  if (sprite_ != nullptr) {
    sprite_->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnSeconds, 360.0f)));
    // Opacity starts at 0 so that the fade-in has no fully visible first frame.
    sprite_->setOpacity(0);
    sprite_->runAction(engine::EaseIn::create(engine::FadeIn::create(kFadeInSeconds), kFadeInRate));
  }
  unit->resetExpectHp();
  return true;
}

void InvincibleEffect::update(Unit* unit, int elapsedMs) {
  UnitEffect::update(unit, elapsedMs);
  unit->resetExpectHp();
  // The flag stops later updates from starting the fade again. The time left is the fade length:
  // an update that finds 480 ms left fades over 480 ms.
  if (sprite_ != nullptr && !fadeStarted_ && duration_ < kFadeOutMs) {
    EffectSprite::fadeOut(sprite_, duration_);
    fadeStarted_ = true;
  }
}

void InvincibleEffect::exit(Unit* unit) {
  getMutableEffectInfo(unit).shielded = false;
  unit->resetExpectHp();
  EffectSprite::detach(sprite_);
}
