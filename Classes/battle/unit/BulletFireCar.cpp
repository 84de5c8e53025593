/*
 * Turns a bullet into a lasting flame by repeating `hit` on a timer after the base's first hit.
 * Each `battleUpdate` runs the base step, checks that the car may still attack the target in
 * range, moves the flame to the muzzle and then burns if `nextDamageTime_` is due. Endings go
 * through the car while it holds this flame, and straight to `endFlame` otherwise. The sprite
 * follows along but decides nothing in the battle.
 */
#include "battle/unit/BulletFireCar.h"

#include "Common/component/ActionFactory.h"
#include "battle/logic/StateHasher.h"
#include "battle/unit/FireCar.h"
#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/sprite/Sprite.h"
#include "foundation/GeometryUtils.h"

namespace {

constexpr float kFlameFrameSeconds = 0.04f;

// The car that holds this flame; null when its source holds no such flame
// (a flame made outside the car's own attack ends by itself).
FireCar* carOf(const Bullet* flame) {
  auto* car = dynamic_cast<FireCar*>(flame->getSrcUnit());
  // The held pointer is compared, not just the type of the source, so a flame the car does not
  // hold cannot stop the one it does.
  return car != nullptr && car->getFlame() == flame ? car : nullptr;
}

}  // namespace

void BulletFireCar::battleUpdate(int index) {
  Bullet::battleUpdate(index);
  // The base step may have ended the flame in this very tick.
  if (getHp() <= 0) return;
  Unit* source = getSrcUnit();
  Unit* target = getTarget(0);
  const bool keeps = source != nullptr && source->canAttack() && source->canAttack(target) &&
                     source->isInFiringRange(target);
  if (!keeps) {
    if (FireCar* car = carOf(this)) {
      car->stopAttack(false);
    } else {
      endFlame(false);
    }
    return;
  }
  followMuzzle();
  pointFlame();
  if (!isHitDone()) return;
  const int32_t now = getBattleTime();
  // The first hit comes from the base step; this just starts the timer. With a hit at 5000 and an
  // interval of 800 the next burn is due at 5800. If the tick that sees it comes at 5850, the one
  // after is due at 6650, because the interval counts from the tick and not from the due time.
  if (nextDamageTime_ == 0) {
    nextDamageTime_ = now + source->getAttackSpeed(false);
  } else if (now >= nextDamageTime_) {
    hit();
    nextDamageTime_ = now + source->getAttackSpeed(false);
  }
}

void BulletFireCar::followMuzzle() {
  Unit* source = getSrcUnit();
  if (source == nullptr) return;
  // The car has one muzzle: muzzle 0 is the one its shots use, and asking for
  // it by number leaves the car's muzzle turn alone.
  setPosition(source->getMuzzleData(getTypeId(), source->getDirectionGun(), 0).position);
}

void BulletFireCar::pointFlame() {
  if (!isPresentationOn()) return;
  const Unit* target = getTarget(0);
  const int targetZ = target != nullptr ? target->getLocalZOrder() : 0;
  // The flame is raised but never lowered here: with the target at 40, a flame at 30 goes to 41,
  // and one already at 41 stays.
  if (getLocalZOrder() < targetZ) setLocalZOrder(targetZ + 1);
  if (target != nullptr) setRotation(getAngleDegrees(getPosition(), getAttackPosition(target)));
  const int16_t direction = getDirectionGun();
  // Directions 1 to 7 show the picture mirrored; 0 and those from 8 up do not.
  if (engine::Sprite* body = flameSprite_) body->setFlippedY(direction >= 1 && direction <= 7);
}

void BulletFireCar::onPrepare(float /*prepareSeconds*/) {
  // Stands outside the presentation check because the flame's place is battle state.
  followMuzzle();
  if (isPresentationOn()) {
    if (engine::Sprite* body = engine::Sprite::create()) {
      addChild(body);
      setMainSprite(body);
      flameSprite_ = body;
      pointFlame();
      if (engine::Animate* begin =
              ActionFactory::createAnimate("", "FireCar/bullet/body/begin/%d.png", kFlameFrameSeconds, 0.0f)) {
        body->runAction(begin);
      }
    }
  }
  setVisible(true);
}

void BulletFireCar::onFire(float /*flightSeconds*/) {
  engine::Sprite* body = flameSprite_;
  if (isPresentationOn() && body != nullptr) {
    pointFlame();
    // The opening animation may still be running and would change frames against the loop.
    body->stopAllActions();
    if (engine::RepeatForever* loop =
            ActionFactory::createRepeatForever("", "FireCar/bullet/body/loop/%d.png", kFlameFrameSeconds, 0.0f)) {
      body->runAction(loop);
    }
  }
  setVisible(true);
}

// The base answer is the bullet's own tile, which does not suit a flame that sits at the muzzle;
// it remains the fallback when the car or target is gone.
engine::Vec2 BulletFireCar::getBombTileFromRecord() {
  const Unit* source = getSrcUnit();
  const Unit* target = getTarget(0);
  if (source == nullptr || target == nullptr) return getTile();
  return source->getAttackTile(target);
}

void BulletFireCar::onFireFailed() {
  if (FireCar* car = carOf(this)) {
    car->stopAttack(true);
  } else {
    endFlame(true);
  }
}

// The hit point check lets the flame end once. The base methods are named on purpose: this class's
// `onDestory` is empty, and its `onFireFailed` would lead back to the car.
void BulletFireCar::endFlame(bool failed) {
  if (getHp() <= 0) return;
  if (failed) {
    Bullet::onFireFailed();
  } else {
    Bullet::onDestory();
  }
}

void BulletFireCar::dieAndRemoveSelf() {
  engine::Sprite* body = flameSprite_;
  if (isPresentationOn() && body != nullptr) {
    body->stopAllActions();
    if (engine::Animate* end =
            ActionFactory::createAnimate("", "FireCar/bullet/body/end/%d.png", kFlameFrameSeconds, 0.0f)) {
      body->runAction(end);
      // The emptied node goes with its end picture.
      runAction(engine::Sequence::create({engine::DelayTime::create(end->getDuration()), engine::RemoveSelf::create(true)}));
      // The node stays in the scene until the end animation is over; falling through would remove
      // it at once.
      return;
    }
  }
  removeFromParentAndCleanup(true);
}

void BulletFireCar::leaveLists() {
  if (FireCar* car = carOf(this)) car->forgetFlame(this);
}

void BulletFireCar::hashLogicState(StateHasher& hasher) const {
  hasher.add(nextDamageTime_);
  Bullet::hashLogicState(hasher);
}
