/*
 * Sets up a flying soldier and plays its shot and death pictures. Death hides the displays and
 * enters the death status in either case, then removes the unit at once or, when the death is
 * shown, plays sound, frames, fall and fade first.
 */
#include "battle/unit/FlyMan.h"

#include "battle/unit/MuzzleTables.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/sprite/Sprite.h"

namespace {
constexpr float kShotFrameSeconds = 0.1f;
constexpr float kFallSeconds = 0.3f;
constexpr float kRemoveWait = 0.9f;
constexpr float kFadeSeconds = 0.6f;
}  // namespace

FlyMan::FlyMan() {
  setType(unittype::kFlyMan);
  setResourceFolder("FlyMan");
  setAimOffset(25);
  setRadius(22.0f);
  setSelectCircleSize(56.0f);
}

FlyMan* FlyMan::create() { return initAutoreleased(new FlyMan()); }

const std::vector<MuzzleSparkInfo>& FlyMan::getMuzzleArray(int /*bulletId*/) const { return muzzletables::flyMan(); }

void FlyMan::playAttackAction() {
  if (!picturesOn()) return;
  const int16_t gun = getDirectionGun();
  playAction(getMainSprite(), gun, kBodyPattern, kPlayOnce, kShotFrameSeconds, 0.0f);
  playAction(getMainColorOverlay(), gun, kColorPattern, kPlayOnce, kShotFrameSeconds, 0.0f);
}

void FlyMan::dieAndRemoveSelf() {
  hideDisplays();
  // Read before the death status is entered, so the die frames use the direction the unit had
  // until then.
  const int16_t facing = getDirectionGun();
  enterDeathStatus();
  if (!deathShown()) {
    removeFromParentAndCleanup(true);
    return;
  }
  playDeathSound();
  playDieFrames(facing);
  for (engine::Sprite* layer : {getMainSprite(), getMainColorOverlay()}) {
    // Both layers drop to their parent's origin together; the 0.3 s fall is shorter than the 0.9 s
    // wait passed below.
    if (layer != nullptr) layer->runAction(engine::MoveTo::create(kFallSeconds, engine::Vec2(0.0f, 0.0f)));
  }
  fadeOutAndRemove(kRemoveWait, kFadeSeconds);
}
