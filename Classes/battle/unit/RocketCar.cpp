/*
 * Shows the launcher rising, staying up and folding back whenever the car attacks. The body and
 * its colour overlay get the same sequence with the same timing, so the two layers stay in step.
 */
#include "battle/unit/RocketCar.h"

#include "Common/component/ActionFactory.h"
#include "battle/unit/MuzzleTables.h"
#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/sprite/Sprite.h"

namespace {
constexpr float kLauncherFrameSeconds = 0.125f;
constexpr float kLauncherRaisedSeconds = 1.0f;
constexpr int16_t kLastArtDirection = 8;
constexpr int16_t kDirections = 16;
}  // namespace

RocketCar::RocketCar() {
  setType(unittype::kRocketCar);
  setResourceFolder("RocketCar");
  setHasSeparateGun(false);
}

RocketCar* RocketCar::create() { return initAutoreleased(new RocketCar()); }

const std::vector<MuzzleSparkInfo>& RocketCar::getMuzzleArray(int /*bulletId*/) const {
  return muzzletables::rocketCar();
}

void RocketCar::playAttackAction() {
  if (!picturesOn()) return;
  const int16_t gun = getDirectionGun();
  // Art exists for directions 0 to 8 only; the others flip their mirror image. Direction 12 shows
  // art 4 flipped, while direction 8 is used as drawn.
  const bool mirrored = gun > kLastArtDirection && gun < kDirections;
  const int16_t art = mirrored ? static_cast<int16_t>(kDirections - gun) : gun;
  for (const char* pattern : {kBodyPattern, kColorPattern}) {
    engine::Sprite* layer = pattern == kBodyPattern ? getMainSprite() : getMainColorOverlay();
    if (layer == nullptr) continue;
    // A new shot cuts off a sequence still running, so two never drive the same layer at once.
    layer->stopAllActions();
    layer->setFlippedX(mirrored);
    const std::string frames = getFormat(pattern, art);
    engine::Animate* raise = ActionFactory::createAnimate(getPlist(), frames, kLauncherFrameSeconds, 0.0f);
    engine::Animate* fold = ActionFactory::createAnimateReverse(getPlist(), frames, kLauncherFrameSeconds, 0.0f);
    // Both halves are needed; otherwise the layer stays still, already turned to the new side.
    if (raise == nullptr || fold == nullptr) continue;
    layer->runAction(engine::Sequence::create({raise, engine::DelayTime::create(kLauncherRaisedSeconds), fold}));
  }
  hideEffectLayer();
}
