/*
 * Keeps the look of a stealthed tank in step with its battle state. Birth turns stealth on through
 * setStealth(), which sets the flag and has fadeTo() change the opacity of the whole node.
 * setUnitStatus() sets the stealth countdowns and starts or stops the disguise, a repeating action
 * in which showDisguise() swaps the tank's layers with the effect sprite. The pointer disguise_
 * marks a running cycle: startRest() sets it and stopRest() clears it.
 */
#include "battle/unit/MirageTank.h"

#include "battle/logic/BattleLogic.h"
#include "battle/unit/MuzzleTables.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/sprite/Sprite.h"

namespace {
constexpr float kDisguiseHoldSeconds = 2.0f;
constexpr float kLayerFadeSeconds = 0.2f;
constexpr float kDisguiseShowDelay = 0.1f;
constexpr int16_t kLastArtDirection = 8;
constexpr int16_t kDirections = 16;
}  // namespace

MirageTank::MirageTank() {
  setType(unittype::kMirageTank);
  setResourceFolder("MirageTank");
}

MirageTank::~MirageTank() {
  // The cycle is retained apart from the node's own hold on it, so a tank destroyed while
  // disguised gives that reference back here.
  if (disguise_ != nullptr) disguise_->release();
}

MirageTank* MirageTank::create() { return initAutoreleased(new MirageTank()); }

const std::vector<MuzzleSparkInfo>& MirageTank::getMuzzleArray(int /*bulletId*/) const {
  return muzzletables::mirageTank();
}

// The base birth runs first. setStealth() ignores a tank with less than 1 hp, so the hp must be
// set by the time it is called.
void MirageTank::onBorn() {
  Tank::onBorn();
  setStealth(true);
}

// Shown, the tank fades; otherwise it takes the opacity at once, so a battle
// that caught up shows what a watching client shows.
void MirageTank::fadeTo(uint8_t opacity) {
  // An earlier fade still running would go on writing its own opacity over the new one.
  stopActionByTag(kFadeTag);
  if (getBattleLogic() == nullptr || !isPresentationOn()) {
    setOpacity(opacity);
    return;
  }
  engine::Action* fade = engine::FadeTo::create(kFadeSeconds, opacity);
  fade->setTag(kFadeTag);
  runAction(fade);
}

void MirageTank::setStealth(bool stealth) {
  if (stealth == isStealth() || getHp() < 1) return;
  setStealthFlag(stealth);
  if (stealth) {
    if (isAllianceUnit()) {
      fadeTo(kOwnTeamOpacity);
    } else {
      fadeTo(kOthersOpacity);
      hideSelectCircle();
    }
    return;
  }
  // The hidden layers come back before the node fades up, or a revealed tank could stay behind its
  // disguise.
  stopRest();
  fadeTo(255);
  const BattleLogic* logic = getBattleLogic();
  if (!isAllianceUnit() && logic != nullptr && logic->getViewedPlayerId() != 0) showSelectCircle();
}

void MirageTank::showHP() {
  if (isStealth() && !isAllianceUnit()) return;
  Tank::showHP();
}

void MirageTank::setUnitStatus(const UnitStatus& status) {
  if (status == getUnitStatus()) return;
  const BattleLogic* logic = getBattleLogic();
  const bool recovering = logic != nullptr && logic->isRecovering();
  // This reads the old status, so it must stay ahead of the base call that replaces it.
  if (getUnitStatus() == kUnitStatusAttack) setStealthRegainCountdown(kStealthRegainMs);
  if (!recovering) stopRest();
  if (status == kUnitStatusAttack) setRevealCountdown(0);
  Tank::setUnitStatus(status);
  // Comes after stopRest() has cleared a former cycle, because startRest() does nothing while
  // disguise_ is set.
  if (status == kUnitStatusStand && !recovering && isStealth() && isAllianceUnit()) startRest();
}

void MirageTank::startRest() {
  if (disguise_ != nullptr) return;
  const int16_t body = getDirection();
  // Picture folders run from 0 to 8 and the other directions mirror them: direction 11 takes 16 -
  // 11 = 5, flipped, while 8 takes its own, unflipped.
  const int16_t art = body > kLastArtDirection ? static_cast<int16_t>(kDirections - body) : body;
  const std::string frame = formatName("%s/rest/%d/0.png", getResourceFolder().c_str(), art);
  if (!hasPicture(frame)) return;
  engine::Sprite* disguise = effectLayer();
  disguise->setSpriteFrame(frame);
  disguise->setFlippedX(body > kLastArtDirection);
  disguise->setVisible(false);
  // One round lasts 4 s: 2 s as the tank, then 2 s disguised. The callbacks hold a bare this,
  // which relies on the action running on this very node.
  disguise_ = engine::RepeatForever::create(engine::Sequence::create(
      {engine::DelayTime::create(kDisguiseHoldSeconds), engine::CallFunc::create([this] { showDisguise(true); }),
       engine::DelayTime::create(kDisguiseHoldSeconds), engine::CallFunc::create([this] { showDisguise(false); })}));
  disguise_->setTag(kDisguiseTag);
  disguise_->retain();
  runAction(disguise_);
}

void MirageTank::stopRest() {
  const BattleLogic* logic = getBattleLogic();
  if ((logic != nullptr && logic->isRecovering()) || disguise_ == nullptr) return;
  // The node lets go of the action first, then the tank drops its own reference; the null lets
  // startRest() begin anew.
  stopActionByTag(kDisguiseTag);
  disguise_->release();
  disguise_ = nullptr;
  for (engine::Sprite* layer : {getMainSprite(), getMainColorOverlay(), getSecondSprite(), getSecondColorOverlay()}) {
    if (layer == nullptr) continue;
    // A layer may be caught in mid-fade. Its actions stop first, or a pending fade and Hide would
    // undo the values set below.
    layer->stopAllActions();
    layer->setOpacity(255);
    layer->setVisible(true);
  }
  if (engine::Sprite* disguise = getEffectSprite()) {
    disguise->stopAllActions();
    disguise->setVisible(false);
  }
}

// The tank's layers give way to the disguise, or the disguise to them.
void MirageTank::showDisguise(bool disguised) {
  engine::Sprite* disguise = getEffectSprite();
  for (engine::Sprite* layer : {getMainSprite(), getMainColorOverlay(), getSecondSprite(), getSecondColorOverlay()}) {
    if (layer == nullptr) continue;
    layer->stopAllActions();
    // Going out takes 0.2 s; coming in waits 0.1 s and ends at 0.3 s, so the two pictures overlap
    // briefly. Show has to lead, since a hidden sprite would fade in unseen.
    if (disguised) {
      layer->runAction(engine::Sequence::create({engine::FadeOut::create(kLayerFadeSeconds), engine::Hide::create()}));
    } else {
      layer->runAction(engine::Sequence::create({engine::Show::create(), engine::DelayTime::create(kDisguiseShowDelay),
                                                 engine::FadeIn::create(kLayerFadeSeconds)}));
    }
  }
  if (disguise == nullptr) return;
  disguise->stopAllActions();
  if (disguised) {
    disguise->runAction(engine::Sequence::create({engine::Show::create(), engine::DelayTime::create(kDisguiseShowDelay),
                                                  engine::FadeIn::create(kLayerFadeSeconds)}));
  } else {
    disguise->runAction(
        engine::Sequence::create({engine::FadeOut::create(kLayerFadeSeconds), engine::Hide::create()}));
  }
}
