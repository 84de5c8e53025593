// Deaths shared by several soldier kinds: the infantry that raises its facing
// to an even direction and the wreck of vehicles and heavy soldiers. What is
// battle state (the Die status, the facing) is set whether or not the death
// is shown; the pictures only in a battle that is shown and not catching up.
#include "battle/unit/Soldier.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "info/SettingInfo.h"

namespace {

constexpr int16_t kDirections = 16;
constexpr float kLieSeconds = 0.9f;
constexpr float kFadeSeconds = 0.6f;

// The wreck: one of three, which stays 4 s and fades, under two explosions.
constexpr const char* kWreckSheet = "battle/unitLayer/tankDie.plist";
constexpr int kWreckVariants = 3;
constexpr float kWreckScale = 1.7f;
constexpr float kWreckSeconds = 4.0f;
constexpr float kWreckFadeSeconds = 0.6f;
constexpr float kExplosionFrameSeconds = 0.08f;

}  // namespace

void Soldier::dieFacingRaised() {
  hideDisplays();
  setUnitStatus(kUnitStatusDie);
  const int16_t facing = getDirection();
  setDirection(static_cast<int16_t>((facing + facing % 2) % kDirections));
  if (!deathShown()) {
    removeFromParentAndCleanup(true);
    return;
  }
  playDeathSound();
  playDieFrames(getDirectionGun());
  runAction(engine::Sequence::create({engine::DelayTime::create(kLieSeconds), engine::FadeOut::create(kFadeSeconds),
                                      engine::RemoveSelf::create()}));
}

void Soldier::dieAsWreck() {
  hideDisplays();
  enterDeathStatus();
  if (deathShown() && SettingInfo::instance(true)->getEffectsOpen()) {
    playDeathSound();
    const std::string base = formatName("tankDie/%d", pictureRandom(kWreckVariants));
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kWreckSheet);
    const engine::Vec2 position = engine::Node::getPosition();
    const std::string wreckPicture = base + "/bg.png";
    if (hasPicture(wreckPicture)) {
      engine::Sprite* wreck = createPicture(wreckPicture);
      wreck->setPosition(position);
      wreck->setScale(kWreckScale);
      wreck->runAction(engine::Sequence::create({engine::DelayTime::create(kWreckSeconds),
                                                 engine::FadeOut::create(kWreckFadeSeconds),
                                                 engine::RemoveSelf::create()}));
      getParent()->addChild(wreck, 0);
    }
    for (int explosion = 0; explosion < 2; ++explosion) {
      addOneShotPicture(kWreckSheet, formatName("%s/%d/%%d.png", base.c_str(), explosion), position, kWreckScale,
                        getLocalZOrder(), kExplosionFrameSeconds, 0.0f, false);
    }
  }
  removeFromParentAndCleanup(true);
}
