/*
 * Adds the bounce to a beam shot that the base bullet fires and hits as usual. `onFire` stores the
 * aim offset, starts the laser and queues a sequence that first calls `bounceAttack` and later
 * ends the beam. Because `onDestory` is empty in this class, the base's own ending leaves the beam
 * standing, and the sequence ends it by naming `Bullet::onDestory`. `aimOffset_` is shared by the
 * laser, the bounce point and the hit picture, so it has to be set before them. The bounce runs
 * whether or not pictures are shown.
 */
#include "battle/unit/BulletBounceBeam.h"

#include <vector>

#include "Common/component/ActionFactory.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/StateHasher.h"
#include "battle/unit/BulletManager.h"
#include "battle/unit/UnitCallFunc.h"
#include "battle/unit/UnitDelay.h"
#include "battle/unit/UnitLaser.h"
#include "battle/unit/UnitSequence.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/sprite/Sprite.h"
#include "foundation/GeometryUtils.h"

namespace {

constexpr float kFrameSeconds = 0.08f;
// The beam ends this long after the shrinking picture's end.
constexpr float kEndAfterSeconds = 0.1f;
// The hit picture follows its target every 0.02 s of engine time.
constexpr float kFollowSeconds = 0.02f;

}  // namespace

BulletBounceBeam::~BulletBounceBeam() {
  // Only our hold on it: a picture still shown goes with its layer (the
  // layer may be freeing its children, this beam among them, right now).
  if (hitPicture_ != nullptr) hitPicture_->release();
}

void BulletBounceBeam::onFire(float flightSeconds) {
  Unit* target = getTarget(0);
  if (isPresentationOn()) {
    showBeam();
    if (target != nullptr) setRotation(getAngleDegrees(getPosition(), getAttackPosition(target)));
    setScaleX(0.0f);
  }
  // Kept relative to the target's position, so the aim point moves along with a walking target. It
  // is computed outside the presentation checks because the bounce and the state hash use it too.
  aimOffset_ = target != nullptr ? getAttackPosition(target) - target->getPosition() : engine::Vec2();
  runBattleAction(UnitLaser::create(2.0f * flightSeconds, aimOffset_, 0));
  runBattleAction(UnitSequence::create({UnitDelay::create(flightSeconds),
                                        UnitCallFunc::create([this] { bounceAttack(); }),
                                        UnitDelay::create(flightSeconds + kEndAfterSeconds),
                                        UnitCallFunc::create([this] { Bullet::onDestory(); })}));
  // Must follow the setting of `aimOffset_`, which places the picture.
  if (isPresentationOn()) showHitPicture(flightSeconds);
  setVisible(true);
}

// Does nothing for a beam that was itself made by a bounce, or when the target is gone, since the
// target's present place is where the new bullets start.
void BulletBounceBeam::bounceAttack() {
  if (bounced_) return;
  Unit* target = getTarget(0);
  BattleLogic* logic = getBattleLogic();
  if (target == nullptr || logic == nullptr) return;
  const int16_t count = getMultipleAttack();
  // One target is the first hit itself: a count of 3 asks the search for 2 more, a count of 1 for
  // none.
  if (count < 2) return;
  const engine::Vec2 point = target->getPosition() + aimOffset_;
  const engine::Vec2 tile = pointToTile(point);
  // The bullet's own rule picks them: enemies of its attack type, the first
  // target left out.
  const std::vector<Unit*> further = findTarget(tile, getMultipleAttackRange(), count - 1, target);
  const int32_t now = getBattleTime();
  MuzzleData muzzle;
  muzzle.rotation = 0.0f;
  muzzle.position = point;
  for (Unit* next : further) {
    auto* bounce = BulletManager::instance(true)->create(getSrcUnit(), getTypeId(), muzzle, next, 1);
    if (bounce == nullptr) continue;
    // The new bullet has the same type id and so would bounce in turn. Without this mark two
    // enemies in reach of each other would pass beams back and forth without end.
    if (auto* beam = dynamic_cast<BulletBounceBeam*>(bounce)) beam->bounced_ = true;
    // Replaces the fire time from creation before the bullet joins the battle, so it is already
    // due.
    bounce->setFireTimeValue(now);
    logic->addUnit(bounce, tile);
  }
}

// The picture is a child of the beam's parent, not of the beam, so the beam's turn and stretch do
// not touch it. For the same reason it has to be removed separately when the beam goes.
void BulletBounceBeam::showHitPicture(float flightSeconds) {
  Unit* target = getTarget(0);
  engine::Node* parent = getParent();
  if (target == nullptr || parent == nullptr) return;
  engine::Sprite* picture = engine::Sprite::create();
  if (picture == nullptr) return;
  const Unit* source = getSrcUnit();
  picture->setScale(source != nullptr ? source->getScale() : 1.0f);
  picture->setPosition(target->getPosition() + aimOffset_);
  parent->addChild(picture, target->getLocalZOrder() + 1);
  picture->retain();
  hitPicture_ = picture;
  std::vector<engine::FiniteTimeAction*> steps = {engine::DelayTime::create(flightSeconds)};
  // If no animation can be made, the steps are just the delay and the hide.
  if (engine::Animate* once = ActionFactory::createAnimate("", hitPattern(), kFrameSeconds, 0.0f)) steps.push_back(once);
  steps.push_back(engine::Hide::create());
  picture->runAction(engine::Sequence::create(steps));
  // Follows the target while the picture lives; the follow keeps the target.
  const engine::Vec2 offset = aimOffset_;
  // The target is held by reference count, as it may leave the battle while the picture still
  // runs. The picture is captured as a plain pointer: it owns this action, and a counted hold on
  // itself would be a cycle.
  const engine::RefPtr<Unit> followed(target);
  picture->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::DelayTime::create(kFollowSeconds), engine::CallFunc::create([picture, followed, offset] {
         picture->setPosition(followed->getPosition() + offset);
       })})));
}

// The member is cleared before the release, so the destructor does not release the picture a
// second time.
void BulletBounceBeam::dieAndRemoveSelf() {
  if (engine::Node* picture = hitPicture_) {
    hitPicture_ = nullptr;
    picture->removeFromParentAndCleanup(true);
    picture->release();
  }
  removeFromParentAndCleanup(true);
}

void BulletBounceBeam::hashLogicState(StateHasher& hasher) const {
  // Both values decide what the bounce does and where, so they belong to the compared state; the
  // picture does not.
  hasher.add(bounced_, aimOffset_.x, aimOffset_.y);
  Bullet::hashLogicState(hasher);
}

// ---------------------------------------------------------------------------
// The kinds' pictures

void BulletLightTank::onPrepare(float /*prepareSeconds*/) {
  if (!isPresentationOn() || getParent() == nullptr) return;
  engine::Sprite* flash = engine::Sprite::create();
  if (flash == nullptr) return;
  flash->setPosition(getPosition());
  const Unit* source = getSrcUnit();
  flash->setScale(source != nullptr ? source->getScale() : 1.0f);
  getParent()->addChild(flash, getLocalZOrder() + 1);
  // The flash removes itself when its frames are over, so no pointer to it is kept.
  flash->runAction(ActionFactory::createAnimateWithRemoveSelf("", "LightTank/bullet/fire/%d.png", kFrameSeconds));
}

void BulletLightTank::showBeam() {
  setContentSize(engine::Size(124.0f, 1.0f));
  // The anchor is the middle of the right edge, so turning and stretching leave that end of the
  // beam in place.
  setAnchorPoint(engine::Vec2(1.0f, 0.5f));
  if (engine::Sprite* body = engine::Sprite::createWithSpriteFrameName("LightTank/bullet/body/0.png")) addChild(body);
}

void BulletPrismTower::showBeam() {
  engine::Sprite* body = engine::Sprite::create();
  if (body != nullptr) {
    if (engine::RepeatForever* loop =
            ActionFactory::createRepeatForever("", "PrismTower/bullet/body/%d.png", kFrameSeconds, 0.0f)) {
      body->runAction(loop);
    }
    // The size comes from the body sprite here, where the light tank's beam has a fixed one.
    setContentSize(body->getContentSize());
    addChild(body);
  }
  setAnchorPoint(engine::Vec2(1.0f, 0.5f));
  if (const Unit* target = getTarget(0)) setLocalZOrder(target->getLocalZOrder() + 1);
}
