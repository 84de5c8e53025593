/*
 * Holds a target with a lasting beam and finishes it when the hold time is over: mind control
 * replaces it with a new unit for the beam's player, time stop kills it. `hit` enters the beam in
 * the target's holder slot and sets `endTime_`; `battleUpdate` then checks that slot every tick
 * and calls `finish` when the time comes. The subclasses choose the slot, the pictures and the
 * finish. An ending goes through the caster while it holds this beam, and `onDie` gives the target
 * back. The pictures have no say in the hold.
 */
#include "battle/unit/BulletHoldBeam.h"

#include <algorithm>
#include <cassert>

#include "Common/component/ActionFactory.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleLogicServices.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/StateHasher.h"
#include "battle/unit/BeamSoldier.h"
#include "battle/unit/UnitCallFunc.h"
#include "battle/unit/UnitLaser.h"
#include "battle/unit/UnitSequence.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/sprite/Sprite.h"
#include "foundation/CFGUnit.h"
#include "foundation/GeometryUtils.h"
#include "foundation/LogicMath.h"

namespace {

// A damage below 1 holds the target this long.
constexpr int32_t kHoldWithoutDamageMs = 10000;
// float(battle time) is exact below 2^24 ms (about 4.6 hours of battle).
[[maybe_unused]] constexpr int32_t kExactFloatTime = 1 << 24;
constexpr float kFrameSeconds = 0.08f;
constexpr float kHoldFadeSeconds = 0.2f;
// Time stop's picture: the big one for targets wider than this.
constexpr float kBigTargetWidth = 200.0f;

// The caster holding this beam; null when its source holds no such beam.
BeamSoldier* casterOf(const Bullet* beam) {
  auto* caster = dynamic_cast<BeamSoldier*>(beam->getSrcUnit());
  // A beam the caster does not hold must not stop the one it does, so the pointer itself is
  // compared.
  return caster != nullptr && caster->getBeam() == beam ? caster : nullptr;
}

// Returns a still, empty sprite when the loop cannot be made, and null when there is no sprite at
// all.
engine::Sprite* loopingSprite(const char* pattern) {
  engine::Sprite* sprite = engine::Sprite::create();
  if (sprite == nullptr) return nullptr;
  if (engine::RepeatForever* loop = ActionFactory::createRepeatForever("", pattern, kFrameSeconds, 0.0f)) {
    sprite->runAction(loop);
  }
  return sprite;
}

}  // namespace

BulletHoldBeam::~BulletHoldBeam() {
  // Only our hold on it: a picture still shown goes with its layer (the
  // layer may be freeing its children, this beam among them, right now).
  if (holdPicture_ != nullptr) holdPicture_->release();
}

// ---------------------------------------------------------------------------
// Holding

bool BulletHoldBeam::heldByAnother(const Unit* target) const {
  // `holderSlot` returns a writable reference so that one method serves both reading and setting;
  // this call just reads, which is why the const is cast away.
  const Bullet* holder = holderSlot(const_cast<Unit*>(target));
  return holder != nullptr && holder != this;
}

// Takes the place of the base's damage: the hit starts a hold and removes no hit points. A dead
// target, or one another beam holds, ends the attack instead.
void BulletHoldBeam::hit() {
  Unit* target = getTarget(0);
  if (target == nullptr || target->getHp() <= 0) {
    stopCaster();
    return;
  }
  if (heldByAnother(target)) {
    stopCaster();
    return;
  }
  const int32_t now = getBattleTime();
  assert(now < kExactFloatTime);
  const int damage = calculateDamageByTarget(target, getDamageValue());
  // The hold lasts maximum hit points / damage in seconds. With 500 and a damage of 100 that is 5
  // s, so a hit at 20000 ends at 25000. The maximum counts, not the present value, so a wounded
  // target is held just as long. A damage of 0, as on a shielded target, takes the fixed time and
  // avoids the division by zero.
  endTime_ = damage < 1 ? now + kHoldWithoutDamageMs
                        : logicmath::toInt(static_cast<float>(now) + static_cast<float>(target->getHpMax()) /
                                                                         static_cast<float>(damage) * 1000.0f);
  target->setFightStatus(kFightNormal);
  target->stand();
  // From here on the slot is the proof of the hold: the beam keeps the target while the slot names
  // it.
  holderSlot(target) = this;
  target->getMutableEffectInfo().disabled = true;
  // Reports the attack and its source with a damage of 0.
  target->beAttacked(0, getSrcUnit(), getPlayer());
}

void BulletHoldBeam::stopCaster() {
  if (BeamSoldier* caster = casterOf(this)) {
    caster->stopAttack();
  } else {
    endBeam();
  }
}

void BulletHoldBeam::endBeam() {
  // Lets the beam end once, even if the caster and the beam both ask for it. The base is named so
  // that the call does not go to an override.
  if (getHp() <= 0) return;
  Bullet::onDestory();
}

void BulletHoldBeam::battleUpdate(int index) {
  Bullet::battleUpdate(index);
  // An `endTime_` of 0 means no hold is running: not hit yet, or already over.
  if (getHp() < 1 || endTime_ == 0) return;
  Unit* target = getTarget(0);
  if (target == nullptr || target->getHp() <= 0 || holderSlot(target) != this) {
    // The target died or was freed meanwhile: nothing is left to hold.
    endTime_ = 0;
    stopCaster();
    return;
  }
  // A paralysis that ended meanwhile cleared the flag: the hold keeps it.
  target->getMutableEffectInfo().disabled = true;
  if (getBattleTime() < endTime_) return;
  // Cleared before the finish, so a later tick cannot finish the target again.
  endTime_ = 0;
  // `finish` takes the target out of its parent, which may drop the last hold on it, and the
  // target is still needed while the beam ends.
  target->retain();
  finish(target);
  target->release();
}

void BulletHoldBeam::freeTarget(Unit* target) {
  if (target == nullptr) return;
  Bullet*& slot = holderSlot(target);
  // Another beam's hold on the same target stays as it is, with its slot and its disabled flag.
  if (slot != this) return;
  slot = nullptr;
  target->getMutableEffectInfo().disabled = false;
}

void BulletHoldBeam::onDie(Unit* killer, BattlePlayer* killerPlayer) {
  Bullet::onDie(killer, killerPlayer);
  freeTarget(getTarget(0));
}

void BulletHoldBeam::leaveLists() {
  // Every holder slot naming this beam goes with it, whatever kind set it.
  if (Unit* target = getTarget(0)) {
    // The slots are plain pointers, and one left behind would point to a freed beam.
    UnitEffectInfo& info = target->getMutableEffectInfo();
    if (info.mindControlHolder == this) info.mindControlHolder = nullptr;
    if (info.timeStopHolder == this) info.timeStopHolder = nullptr;
  }
  if (BeamSoldier* caster = casterOf(this)) caster->forgetBeam(this);
}

void BulletHoldBeam::hashLogicState(StateHasher& hasher) const {
  // The end time decides the tick in which the target is converted or killed, so it is part of the
  // compared state.
  hasher.add(endTime_);
  Bullet::hashLogicState(hasher);
}

// ---------------------------------------------------------------------------
// Pictures

void BulletHoldBeam::onFire(float flightSeconds) {
  const bool shown = isPresentationOn();
  Unit* target = getTarget(0);
  if (shown) {
    setContentSize(engine::Size(beamWidth(), 1.0f));
    setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    if (engine::Sprite* body = loopingSprite(bodyPattern())) addChild(body);
    if (target != nullptr) {
      const float angle = getAngleDegrees(getPosition(), getAttackPosition(target));
      setRotation(angle);
      // Beyond a quarter turn the beam would be drawn upside down, so its height is mirrored: 135
      // and -90 degrees are flipped, 45 and 90 are not.
      if ((angle > 90.0f && angle <= 180.0f) || (angle >= -180.0f && angle <= -90.0f)) {
        const Unit* source = getSrcUnit();
        setScaleY(-(source != nullptr ? source->getScale() : 1.0f));
      }
    }
    setScaleX(0.0f);
  }
  const engine::Vec2 offset = target != nullptr ? getAttackPosition(target) - target->getPosition() : engine::Vec2();
  // Runs with or without presentation; `showHoldPicture` makes its own check once the flight is
  // over.
  runBattleAction(UnitSequence::create(
      {UnitLaser::create(flightSeconds, offset, 1), UnitCallFunc::create([this] { showHoldPicture(); })}));
  if (target != nullptr) setLocalZOrder(target->getLocalZOrder() + 1);
  setVisible(true);
}

void BulletHoldBeam::showHoldPicture() {
  // A second call keeps the picture already shown, so one retain matches one release.
  if (!isPresentationOn() || holdPicture_ != nullptr) return;
  Unit* target = getTarget(0);
  if (target == nullptr || target->getHp() <= 0) return;
  engine::Node* picture = makeHoldPicture(target);
  if (picture == nullptr) return;
  picture->retain();
  holdPicture_ = picture;
}

void BulletHoldBeam::dieAndRemoveSelf() {
  if (engine::Node* picture = holdPicture_) {
    holdPicture_ = nullptr;
    // The picture belongs to the parent layer and outlives the beam: it fades by its own action
    // and then removes itself, so the beam can let go of it now.
    picture->runAction(engine::Sequence::create({engine::FadeOut::create(kHoldFadeSeconds), engine::RemoveSelf::create(true)}));
    picture->release();
  }
  removeFromParentAndCleanup(true);
}

// ---------------------------------------------------------------------------
// Mind control

Bullet*& BulletMindController::holderSlot(Unit* target) const { return target->getMutableEffectInfo().mindControlHolder; }

// The base check sees just the mind control slot. A target in time stop is refused as well, or two
// beams would work on the same unit.
bool BulletMindController::heldByAnother(const Unit* target) const {
  return BulletHoldBeam::heldByAnother(target) || target->getEffectInfo().timeStopHolder != nullptr;
}

engine::Node* BulletMindController::makeHoldPicture(Unit* target) {
  engine::Node* parent = getParent();
  // Without a parent no sprite is made, as there would be nothing to add it to.
  engine::Sprite* sprite = parent != nullptr ? loopingSprite("MindController/bullet/hit/%d.png") : nullptr;
  if (sprite == nullptr) return nullptr;
  sprite->setPosition(getAttackPosition(target));
  const Unit* source = getSrcUnit();
  sprite->setScale(source != nullptr ? source->getScale() : 1.0f);
  parent->addChild(sprite, target->getLocalZOrder() + 2);
  return sprite;
}

// The old unit is not changed over. A new one of the same type takes its tile, directions and hit
// points, and the old one dies.
void BulletMindController::finish(Unit* target) {
  BattleLogic* logic = getBattleLogic();
  Unit* source = getSrcUnit();
  BattlePlayer* owner = getPlayer();
  Unit* converted = logic != nullptr ? fromLogic(logic->services().createUnit(target->getUnitType())) : nullptr;
  if (converted != nullptr) {
    // Id and player are set before `addUnit`, so the unit enters the battle already belonging to
    // its new owner.
    converted->setUnitId(logic->getOnlyUnitId());
    converted->setPlayer(owner);
    if (owner != nullptr) {
      // The new owner's population grows by the type's value.
      if (const CFGUnit* row = CFGUnit::getConfig(target->getUnitType())) owner->addPopulation(row->population);
    }
    converted->setDirection(target->getDirection());
    converted->setDirectionGun(target->getDirectionGun());
    logic->addUnit(converted, target->getTile());
    // Birth heals to the maximum: the converted unit keeps what the target had.
    converted->setHp(target->getHp());
  }
  // Comes after the copy above, which still needs the target's hit points.
  target->setHp(0);
  target->onDie(source, source != nullptr ? source->getPlayer() : nullptr);
  target->removeFromParentAndCleanup(true);
  // Last, because it may end this beam.
  stopCaster();
}

// ---------------------------------------------------------------------------
// Time stop

Bullet*& BulletSpacetimeMan::holderSlot(Unit* target) const { return target->getMutableEffectInfo().timeStopHolder; }

engine::Node* BulletSpacetimeMan::makeHoldPicture(Unit* target) {
  engine::Node* parent = getParent();
  if (parent == nullptr) return nullptr;
  const engine::Rect box = target->getBoundingBox();
  // A target 200 wide still gets the small picture; the art sizes below go with the choice.
  const bool big = box.size.width > kBigTargetWidth;
  const char* size = big ? "hitBig" : "hitSmall";
  const engine::Size art = big ? engine::Size(576.0f, 430.0f) : engine::Size(180.0f, 144.0f);
  engine::Node* holder = engine::Node::create();
  if (holder == nullptr) return nullptr;
  holder->setPosition(target->getPosition());
  const std::string folder = std::string("SpacetimeMan/bullet/") + size;
  if (engine::Sprite* body = engine::Sprite::createWithSpriteFrameName(folder + "/body/0.png")) {
    body->setOpacity(200);
    holder->addChild(body);
  }
  for (const char* part : {"/bottom/%d.png", "/star/%d.png"}) {
    if (engine::Sprite* loop = loopingSprite((folder + part).c_str())) {
      if (big) loop->setScale(2.0f);
      // The character after the slash tells the two parts apart: the bottom layer is made partly
      // transparent, the star is not.
      if (part[1] == 'b') loop->setOpacity(200);
      holder->addChild(loop);
    }
  }
  // Scales by the target's longer side. A 240 x 180 target uses the big art at 240 / 576, about
  // 0.42; a 90 x 120 one uses the small art at 120 / 144, about 0.83. An empty box leaves the
  // scale alone.
  const bool wide = box.size.width >= box.size.height;
  const float side = wide ? box.size.width : box.size.height;
  const float artSide = wide ? art.width : art.height;
  if (side > 0.0f) holder->setScale(side / artSide);
  parent->addChild(holder, target->getLocalZOrder() + 1);
  return holder;
}

void BulletSpacetimeMan::finish(Unit* target) {
  Unit* source = getSrcUnit();
  if (isPresentationOn() && getParent() != nullptr) {
    if (engine::Sprite* flash = engine::Sprite::create()) {
      flash->setPosition(target->getPosition());
      // Added to the parent, since the target itself is about to be removed.
      getParent()->addChild(flash, target->getLocalZOrder());
      flash->runAction(ActionFactory::createAnimateWithRemoveSelf("", "SpacetimeMan/bullet/hit/%d.png", kFrameSeconds));
    }
  }
  BattlePlayer* casterPlayer = source != nullptr ? source->getPlayer() : nullptr;
  if (casterPlayer != nullptr) {
    // This kill does not pass through `unitDamage`, so the credit is given here: a target with 320
    // hit points left adds 320. It has to happen before they are set to 0, and a negative value is
    // raised to 0 before the unsigned cast, where it would become huge.
    casterPlayer->setCumulativeDamage(casterPlayer->getCumulativeDamage() +
                                      static_cast<uint32_t>(std::max(0, target->getHp())));
  }
  target->setHp(0);
  target->onDie(source, casterPlayer);
  target->removeFromParentAndCleanup(true);
  stopCaster();
}
