#include "battle/unit/Tank.h"

#include "battle/logic/BattleLogic.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "info/SettingInfo.h"

namespace {
constexpr int16_t kStartDirection = 6;
constexpr int32_t kTankAimOffset = 10;
constexpr int16_t kTankHpBarOffset = 80;
constexpr int16_t kTankHpBarWidth = 68;
constexpr float kTankRadius = 32.0f;
constexpr float kTankNeighborDist = 70.0f;
constexpr float kTankSelectCircle = 118.0f;

constexpr float kTrackFrameSeconds = 0.1f;
constexpr float kCannonFrameSeconds = 0.1f;

// The death: one of three wrecks, which stays 4 s and fades, under two explosions.
constexpr const char* kTankDieSheet = "battle/unitLayer/tankDie.plist";
constexpr int kTankDieVariants = 3;
constexpr float kTankDieScale = 1.7f;
constexpr float kWreckSeconds = 4.0f;
constexpr float kWreckFadeSeconds = 0.6f;
constexpr float kExplosionFrameSeconds = 0.08f;
}  // namespace

Tank::Tank() {
  setHasSeparateGun(true);
  initDirections(kStartDirection, kStartDirection);
  setAimOffset(kTankAimOffset);
  setHpBarOffset(kTankHpBarOffset);
  setHpBarWidth(kTankHpBarWidth);
  setRadius(kTankRadius);
  setNeighborDist(kTankNeighborDist);
  setSelectCircleSize(kTankSelectCircle);
}

bool Tank::picturesOn() const { return getBattleLogic() != nullptr && isPresentationOn(); }

void Tank::hideEffectLayer() {
  if (engine::Sprite* effect = getEffectSprite()) {
    effect->setVisible(false);
    effect->stopAllActions();
  }
}

void Tank::playStandAction() {
  if (!picturesOn()) return;
  // Each layer keeps the frame it shows.
  for (engine::Sprite* layer : {getMainSprite(), getMainColorOverlay(), getSecondSprite(), getSecondColorOverlay()}) {
    if (layer != nullptr) layer->stopAllActions();
  }
  hideEffectLayer();
}

void Tank::playMoveAction() {
  if (!picturesOn()) return;
  const int16_t body = getDirection();
  const int16_t gun = getDirectionGun();
  playAction(getMainSprite(), body, kBodyPattern, kPlayStill, 0.0f, 0.0f);
  playAction(getMainColorOverlay(), body, kColorPattern, kPlayStill, 0.0f, 0.0f);
  playAction(getSecondSprite(), gun, kGunPattern, kPlayStill, 0.0f, 0.0f);
  playAction(getSecondColorOverlay(), gun, kGunColorPattern, kPlayStill, 0.0f, 0.0f);
  engine::Sprite* effect = effectLayer();
  effect->setVisible(true);
  playAction(effect, body, kEffectPattern, kPlayRepeat, kTrackFrameSeconds, 0.0f);
}

void Tank::playAttackAction() {
  if (!picturesOn()) return;
  const int16_t gun = getDirectionGun();
  playAction(getSecondSprite(), gun, kGunPattern, kPlayOnce, kCannonFrameSeconds, 0.0f);
  playAction(getSecondColorOverlay(), gun, kGunColorPattern, kPlayOnce, kCannonFrameSeconds, 0.0f);
  hideEffectLayer();
}

void Tank::playGunAction() {
  if (!picturesOn()) return;
  const int16_t gun = getDirectionGun();
  playAction(getSecondSprite(), gun, kGunPattern, kPlayStill, 0.0f, 0.0f);
  playAction(getSecondColorOverlay(), gun, kGunColorPattern, kPlayStill, 0.0f, 0.0f);
}

void Tank::dieAndRemoveSelf() {
  hideDisplays();
  if (engine::Sprite* effect = getEffectSprite()) effect->setVisible(false);
  enterDeathStatus();
  if (deathShown() && SettingInfo::instance(true)->getEffectsOpen()) {
    playDeathSound();
    const std::string base = formatName("tankDie/%d", pictureRandom(kTankDieVariants));
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kTankDieSheet);
    const engine::Vec2 position = engine::Node::getPosition();
    const std::string wreckPicture = base + "/bg.png";
    if (hasPicture(wreckPicture)) {
      engine::Sprite* wreck = createPicture(wreckPicture);
      wreck->setPosition(position);
      wreck->setScale(kTankDieScale);
      wreck->runAction(engine::Sequence::create({engine::DelayTime::create(kWreckSeconds),
                                                 engine::FadeOut::create(kWreckFadeSeconds),
                                                 engine::RemoveSelf::create()}));
      getParent()->addChild(wreck, 0);
    }
    for (int explosion = 0; explosion < 2; ++explosion) {
      addOneShotPicture(kTankDieSheet, formatName("%s/%d/%%d.png", base.c_str(), explosion), position, kTankDieScale,
                        getLocalZOrder(), kExplosionFrameSeconds, 0.0f, false);
    }
  }
  removeFromParentAndCleanup(true);
}
