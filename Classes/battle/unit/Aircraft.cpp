/*
 * Lifts a soldier's body and colour layers to flying height and animates them there. Standing
 * starts an endless float on both layers, while moving and attacking only set still pictures,
 * which ends it. Death reads the body layer's current position, so the explosion appears where the
 * float had carried the hull, and the unit then removes itself through its own action sequence.
 */
#include "battle/unit/Aircraft.h"

#include "battle/logic/BattleLogic.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/sprite/Sprite.h"

namespace {
constexpr int16_t kAircraftHpBarOffset = 80;
constexpr float kAircraftSelectCircle = 60.0f;

constexpr const char* kAircraftDieSheet = "battle/unitLayer/aircraftDie.plist";
constexpr int kAircraftDieVariants = 3;
constexpr float kExplosionFrameSeconds = 0.08f;
constexpr float kExplosionDelay = 0.15f;
constexpr float kTintSeconds = 0.1f;
constexpr float kRemoveWait = 0.2f;
constexpr float kFadeSeconds = 0.1f;
const engine::Color3B kDyingTint(255, 123, 123);
}  // namespace

Aircraft::Aircraft() {
  setHeight(kHeight);
  setAimOffset(kAimOffset);
  setHpBarOffset(kAircraftHpBarOffset);
  setSelectCircleSize(kAircraftSelectCircle);
}

bool Aircraft::init() {
  // The base init runs first because the layers are fetched right after it. The shadow is not
  // raised.
  if (!Soldier::init()) return false;
  setFlying(true);
  const engine::Vec2 aloft(0.0f, static_cast<float>(getHeight()));
  if (engine::Sprite* body = getMainSprite()) body->setPosition(aloft);
  if (engine::Sprite* colour = getMainColorOverlay()) colour->setPosition(aloft);
  return true;
}

bool Aircraft::picturesOn() const { return getBattleLogic() != nullptr && isPresentationOn(); }

void Aircraft::holdStill() {
  const int16_t body = getDirection();
  playAction(getMainSprite(), body, kBodyPattern, kPlayStill, 0.0f, 0.0f);
  playAction(getShadowSprite(), body, kShadowPattern, kPlayStill, 0.0f, 0.0f);
  playAction(getMainColorOverlay(), body, kColorPattern, kPlayStill, 0.0f, 0.0f);
}

void Aircraft::playStandAction() {
  if (!picturesOn()) return;
  // Must come before the float starts, since setting the still pictures stops a running one;
  // otherwise the new float would be lost.
  holdStill();
  const float height = static_cast<float>(getHeight());
  for (engine::Sprite* layer : {getMainSprite(), getMainColorOverlay()}) {
    if (layer == nullptr) continue;
    // The targets are absolute, 200 and then 190 with the default height and amplitude, so a float
    // interrupted halfway returns to the same band and does not drift.
    layer->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(kHoverSeconds, engine::Vec2(0.0f, height + static_cast<float>(hoverAmplitude_))),
         engine::MoveTo::create(kHoverSeconds, engine::Vec2(0.0f, height))})));
  }
}

// Moving or firing stops the float; the layers stay where it left them.
void Aircraft::playMoveAction() {
  if (picturesOn()) holdStill();
}

void Aircraft::playAttackAction() {
  if (picturesOn()) holdStill();
}

engine::Vec2 Aircraft::bodyPoint() const {
  const engine::Sprite* body = getMainSprite();
  const engine::Vec2 offset = body != nullptr ? body->getPosition() : engine::Vec2(0.0f, static_cast<float>(getHeight()));
  // The layer's offset is in the unit's own scale: a body at height 190 on a unit scaled 0.5 lies
  // 95 above its position.
  return engine::Node::getPosition() + offset * getScaleX();
}

void Aircraft::tintBodyRed(float seconds) {
  for (engine::Sprite* layer : {getMainSprite(), getMainColorOverlay()}) {
    if (layer != nullptr) layer->runAction(engine::TintTo::create(seconds, kDyingTint));
  }
}

void Aircraft::fadeOutAndRemove(float wait, float fade) {
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(wait), engine::FadeOut::create(fade), engine::RemoveSelf::create()}));
}

void Aircraft::dieAndRemoveSelf() {
  hideDisplays();
  enterDeathStatus();
  // A death that is not shown skips sound and pictures and removes the unit at once.
  if (!deathShown()) {
    removeFromParentAndCleanup(true);
    return;
  }
  playDeathSound();
  const std::string pattern = formatName("aircraftDie/%d/%%d.png", pictureRandom(kAircraftDieVariants));
  addOneShotPicture(kAircraftDieSheet, pattern, bodyPoint(), getDisplayScale(), getLocalZOrder(),
                    kExplosionFrameSeconds, kExplosionDelay, pictureRandom(2) == 1);
  tintBodyRed(kTintSeconds);
  // The unit is gone after 0.3 seconds, 0.15 after its explosion starts.
  fadeOutAndRemove(kRemoveWait, kFadeSeconds);
}
