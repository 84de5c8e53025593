/*
 * Runs the charge and launch of a missile and the silo pictures that go with them. arm() loads the
 * type, cooldown and first countdown, at birth for a standing centre or at completion for a built
 * one. Each battleUpdate() then lowers the countdown and opens the silo at zero, and
 * fightStatusAttack() launches at the stored tile and restarts the countdown. The pictures follow
 * open_, which updateBody() also reads to redraw the right still frame.
 */
#include "battle/unit/MissileCenter.h"

#include "Common/component/ActionFactory.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/StateHasher.h"
#include "battle/unit/MuzzleTables.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/sprite/Sprite.h"
#include "foundation/CFGBullet.h"
#include "foundation/LogicMath.h"

namespace {

constexpr float kFrameSeconds = 0.08f;
constexpr float kCloseAfterSeconds = 2.0f;
constexpr int kOpenFrame = 12;

}  // namespace

MissileCenter::MissileCenter() {
  setType(unittype::kMissileCenter);
  setResourceFolder("MissileCenter");
}

MissileCenter* MissileCenter::create() { return initAutoreleased(new MissileCenter()); }

const std::vector<MuzzleSparkInfo>& MissileCenter::getMuzzleArray(int /*bulletId*/) const {
  return muzzletables::missileCenter();
}

// The owner's type is read once here, so a later change of it does not reach a centre already
// armed. The row's cooldown is in seconds and kept in ms, so 7.5 becomes 7500; without a row the
// default of 7000 ms stands.
void MissileCenter::arm() {
  missileType_ = getPlayer() != nullptr ? getPlayer()->getMissileType() : 0;
  const CFGBullet* row = CFGBullet::getConfig(missileType_);
  cooldown_ = row != nullptr ? logicmath::toInt(row->cooldown * 1000.0f) : kDefaultCooldownMs;
  chargeCountdown_ = kFirstChargeMs;
}

void MissileCenter::onBorn() {
  Building::onBorn();
  // A centre that stands from the battle's start is never completed by a
  // builder: it charges as one just completed.
  if (!isUnderConstruction()) arm();
}

void MissileCenter::buildFinish() {
  Building::buildFinish();
  arm();
}

void MissileCenter::battleUpdate(int index) {
  Building::battleUpdate(index);
  if (isUnderConstruction() || getHp() <= 0) return;
  const BattleLogic* logic = getBattleLogic();
  // With 100 ms left and 200 ms elapsed this gives -100, which the next line lifts to 0. Without a
  // battle logic no time passes.
  chargeCountdown_ -= logic != nullptr ? logic->getThinkElapsed() : 0;
  if (chargeCountdown_ < 0) chargeCountdown_ = 0;
  if (chargeCountdown_ == 0) buildingOpen();
}

void MissileCenter::fightStatusAttack() {
  attack();
  // Only the pictures depend on the presentation; the bullet and the countdown below must run on
  // every client alike.
  if (isPresentationOn()) {
    const char* folder = getResourceFolder().c_str();
    const char* state = getBodyState().c_str();
    if (engine::Sprite* body = getMainSprite()) {
      const std::string frame = formatName("%s/%s/close/0.png", folder, state);
      if (hasPicture(frame)) body->setSpriteFrame(frame);
    }
    if (engine::Sprite* colour = getMainColorOverlay()) {
      const std::string frame = formatName("%s/%s/close/color_0.png", folder, state);
      if (hasPicture(frame)) colour->setSpriteFrame(frame);
    }
    if (getPlayer() != nullptr) setUnitColor(getPlayer()->getColor());
  }
  createBullet(missileType_, attackTile_);
  // The full cooldown starts at the launch, replacing the shorter first charge, and the normal
  // fight status keeps the same order from firing again on the next tick.
  chargeCountdown_ = cooldown_;
  setFightStatus(kFightNormal);
  if (isPresentationOn()) {
    // The silo stays open for 2 s after the launch; the action runs on this node, which the
    // callback uses through a bare this.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kCloseAfterSeconds), engine::CallFunc::create([this] { buildingClose(); })}));
  }
}

// battleUpdate() calls this on each tick while the missile is ready, so the flag check is what
// keeps the animation from starting over.
void MissileCenter::buildingOpen() {
  if (open_) return;
  open_ = true;
  playOpenOrClose("open");
}

void MissileCenter::buildingClose() {
  if (!open_) return;
  open_ = false;
  playOpenOrClose("close");
}

// The flag has already changed when this returns early, so a later updateBody() still picks the
// matching frame.
void MissileCenter::playOpenOrClose(const char* part) {
  if (!isPresentationOn()) return;
  const char* folder = getResourceFolder().c_str();
  const char* state = getBodyState().c_str();
  if (engine::Sprite* body = getMainSprite()) {
    // The doubled percent sign survives formatName() as %d, leaving a pattern such as
    // folder/state/open/%d.png for createAnimate() to number.
    if (engine::Animate* frames =
            ActionFactory::createAnimate("", formatName("%s/%s/%s/%%d.png", folder, state, part), kFrameSeconds, 0.0f)) {
      body->runAction(frames);
    }
  }
  if (engine::Sprite* colour = getMainColorOverlay()) {
    if (engine::Animate* frames = ActionFactory::createAnimate(
            "", formatName("%s/%s/%s/color_%%d.png", folder, state, part), kFrameSeconds, 0.0f)) {
      colour->runAction(frames);
    }
  }
}

void MissileCenter::updateBody() {
  const char* folder = getResourceFolder().c_str();
  const char* state = getBodyState().c_str();
  // A closed silo is drawn with the first frame of the opening and an open one with frame 12.
  const int frame = open_ ? kOpenFrame : 0;
  const std::string body = formatName("%s/%s/open/%d.png", folder, state, frame);
  const std::string colour = formatName("%s/%s/open/color_%d.png", folder, state, frame);
  setMainSprite(showLayerFrame(getMainSprite(), body));
  setMainColorOverlay(showLayerFrame(getMainColorOverlay(), colour));
}

// Hashes the values that decide when, where and what is launched. open_ stays out, because its
// closing is scheduled only where the presentation is on and so may differ between clients.
void MissileCenter::hashLogicState(StateHasher& hasher) const {
  hasher.add(cooldown_, chargeCountdown_, attackTile_.x, attackTile_.y, missileType_);
  Building::hashLogicState(hasher);
}
