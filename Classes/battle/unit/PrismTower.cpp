/*
 * Adds the shot's charging look to a research building. Each attack puts two short-lived sprites
 * on the tower, one for the repeated light and one for the ball, and each removes itself when its
 * sequence ends, so nothing has to be tracked between shots.
 */
#include "battle/unit/PrismTower.h"

#include "Common/component/ActionFactory.h"
#include "battle/unit/MuzzleTables.h"
#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/sprite/Sprite.h"

namespace {

constexpr float kFrameSeconds = 0.08f;
constexpr int kLightTimes = 3;
// The ball starts this long before the lights end.
constexpr float kBallLeadSeconds = 0.04f;

}  // namespace

PrismTower::PrismTower() : ResearchBuilding(engine::Vec2(-40.0f, 50.0f)) {
  setType(unittype::kPrismTower);
  setResourceFolder("PrismTower");
}

PrismTower* PrismTower::create() { return initAutoreleased(new PrismTower()); }

const std::vector<MuzzleSparkInfo>& PrismTower::getMuzzleArray(int /*bulletId*/) const {
  return muzzletables::prismTower();
}

void PrismTower::playAttackAction() {
  if (!isPresentationOn()) return;
  engine::Animate* light = ActionFactory::createAnimate("", "PrismTower/attack/light/%d.png", kFrameSeconds, 0.0f);
  engine::Animate* ball = ActionFactory::createAnimate("", "PrismTower/attack/ball/%d.png", kFrameSeconds, 0.0f);
  // Without light frames the total is 0, and the ball then starts at once.
  const float lights = light != nullptr ? light->getDuration() * kLightTimes : 0.0f;
  if (light != nullptr) {
    if (engine::Sprite* sprite = engine::Sprite::create()) {
      addChild(sprite);
      sprite->runAction(engine::Sequence::create({engine::Repeat::create(light, kLightTimes), engine::RemoveSelf::create(true)}));
    }
  }
  if (ball != nullptr) {
    if (engine::Sprite* sprite = engine::Sprite::create()) {
      addChild(sprite);
      // The clamp keeps the delay from going negative. With a light run of 0.4 s, three runs last
      // 1.2 s and the ball waits 1.16 s.
      const float wait = lights > kBallLeadSeconds ? lights - kBallLeadSeconds : 0.0f;
      sprite->runAction(
          engine::Sequence::create({engine::DelayTime::create(wait), ball, engine::RemoveSelf::create(true)}));
    }
  }
}
