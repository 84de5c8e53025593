/*
 * Runs an aircraft that is born stealthed and switches between a stealth look and a plain one.
 * setStealth() is the centre: it sets the flag, replaces the running fade, swaps the pictures
 * through switchOutLook() and adjusts the displays according to whether the unit is allied. The
 * play methods read the same flag later to choose their frames. Leaving the attack status starts
 * the countdown for regaining stealth.
 */
#include "battle/unit/StealthFighter.h"

#include "battle/logic/BattleLogic.h"
#include "battle/unit/MuzzleTables.h"
#include "battle/unit/UnitFadeTo.h"
#include "engine/sprite/Sprite.h"

namespace {
constexpr int16_t kFighterHpBarOffset = 60;
constexpr float kFighterRadius = 30.0f;
constexpr float kFighterSelectCircle = 68.0f;
constexpr float kFighterFrameSeconds = 0.125f;
constexpr float kDieFrameSeconds = 0.08f;
constexpr int16_t kLastArtDirection = 8;
constexpr int16_t kDirections = 16;

// The first formatting fills in folder, status and direction, and turns the doubled percent sign
// into a plain %d left for the frame number.
constexpr const char* kStealthBody = "%s/%s/stealth/%d/%%d.png";
constexpr const char* kStealthColor = "%s/%s/stealth/%d/color_%%d.png";
}  // namespace

StealthFighter::StealthFighter() {
  setType(unittype::kStealthFighter);
  setResourceFolder("StealthFighter");
  setFlying(true);
  setHpBarOffset(kFighterHpBarOffset);
  setRadius(kFighterRadius);
  setSelectCircleSize(kFighterSelectCircle);
  setAimOffset(0);
}

StealthFighter::~StealthFighter() {
  if (fadeAction_ != nullptr) fadeAction_->release();
}

StealthFighter* StealthFighter::create() { return initAutoreleased(new StealthFighter()); }

const std::vector<MuzzleSparkInfo>& StealthFighter::getMuzzleArray(int /*bulletId*/) const {
  return muzzletables::stealthFighter();
}

void StealthFighter::onBorn() {
  Aircraft::onBorn();
  setStealth(true);
}

// The fade runs as a unit action whoever looks: its time is battle state.
void StealthFighter::runFade(int opacity) {
  UnitFadeTo* fade = UnitFadeTo::create(kFadeSeconds, opacity);
  // Retained so that fadeAction_ is still valid after the fade has ended, when setStealth() or the
  // destructor comes to release it.
  fade->retain();
  fadeAction_ = fade;
  runBattleAction(fade);
}

void StealthFighter::setStealth(bool stealth) {
  // Repeating the current state must not restart the fade, and a dead fighter keeps its look.
  if (stealth == isStealth() || getHp() < 1) return;
  setStealthFlag(stealth);
  // The old fade is stopped before a new one starts; otherwise two would pull the opacity towards
  // different values.
  if (fadeAction_ != nullptr) {
    stopBattleAction(fadeAction_);
    fadeAction_->release();
    fadeAction_ = nullptr;
  }
  const BattleLogic* logic = getBattleLogic();
  const bool shown = logic != nullptr && isPresentationOn();
  const bool ownTeam = isAllianceUnit();
  if (stealth) {
    switchOutLook(true);
    // Allies only see the fighter fade; its HP bar and select circle stay.
    if (ownTeam) {
      runFade(kOwnTeamOpacity);
      return;
    }
    runFade(kOthersOpacity);
    hideHP(false);
    if (shown) {
      if (engine::Node* layer = getReplicationNodeWithLayerIndex(kFadedReplicationLayer)) layer->setOpacity(0);
    }
    hideSelectCircle();
    return;
  }
  runFade(255);
  if (shown) {
    if (engine::Node* layer = getReplicationNodeWithLayerIndex(kFadedReplicationLayer)) layer->setOpacity(255);
  }
  // Brought back only for units that are not allied, since only their branch above hid it.
  if (!ownTeam && logic != nullptr && logic->getViewedPlayerId() != 0) showSelectCircle();
  switchOutLook(false);
}

void StealthFighter::showHP() {
  // Without this, a later call would bring back the bar that setStealth() hid.
  if (isStealth() && !isAllianceUnit()) return;
  Aircraft::showHP();
}

void StealthFighter::setUnitStatus(const UnitStatus& status) {
  const int32_t before = getUnitStatus();
  // Compared before the base call replaces the old status. Going from attack to attack starts no
  // countdown.
  if (before == kUnitStatusAttack && status != kUnitStatusAttack) setStealthRegainCountdown(kStealthRegainMs);
  const int32_t remembered = getPreviousUnitStatus();
  Aircraft::setUnitStatus(status);
  // Puts back the value read before the base call, so a status change here leaves the previous
  // status as it was.
  setPreviousUnitStatus(remembered);
}

void StealthFighter::switchOutLook(bool stealth) {
  const int16_t body = getDirection();
  // Art exists for directions 0 to 8; 9 to 15 use the opposite picture flipped. Direction 11 takes
  // art 16 - 11 = 5, mirrored.
  const bool mirrored = body > kLastArtDirection && body < kDirections;
  const int16_t art = mirrored ? static_cast<int16_t>(kDirections - body) : body;
  const char* status = statusString(getUnitStatus());
  const char* folder = getResourceFolder().c_str();
  const std::string bodyFrame = stealth ? formatName("%s/%s/stealth/%d/0.png", folder, status, art)
                                        : formatName("%s/%s/%d/0.png", folder, status, art);
  const std::string colorFrame = stealth ? formatName("%s/%s/stealth/%d/color_0.png", folder, status, art)
                                         : formatName("%s/%s/%d/color_0.png", folder, status, art);
  const engine::Vec2 aloft(0.0f, static_cast<float>(getHeight()));
  const auto show = [&](engine::Sprite* layer, const std::string& frame) -> engine::Sprite* {
    // A missing picture leaves the layer as it is, which may be null. The layer is returned
    // because it may have just been created, and the setters below must store it.
    if (!hasPicture(frame)) return layer;
    if (layer == nullptr) {
      layer = createPicture(frame);
      layer->setPosition(aloft);
      addChild(layer);
    } else {
      layer->setSpriteFrame(frame);
    }
    layer->setFlippedX(mirrored);
    return layer;
  };
  setMainSprite(show(getMainSprite(), bodyFrame));
  setMainColorOverlay(show(getMainColorOverlay(), colorFrame));
}

void StealthFighter::playLook(int mode) {
  if (!picturesOn()) return;
  const int16_t body = getDirection();
  const bool stealth = isStealth();
  // A still picture needs no frame time; the walk and attack use the normal one.
  const float delay = mode == kPlayStill ? 0.0f : kFighterFrameSeconds;
  playAction(getMainSprite(), body, stealth ? kStealthBody : kBodyPattern, mode, delay, 0.0f);
  playAction(getMainColorOverlay(), body, stealth ? kStealthColor : kColorPattern, mode, delay, 0.0f);
}

void StealthFighter::playStandAction() { playLook(kPlayStill); }

void StealthFighter::playMoveAction() { playLook(kPlayRepeat); }

void StealthFighter::playAttackAction() { playLook(kPlayOnce); }

void StealthFighter::dieAndRemoveSelf() {
  hideDisplays();
  if (deathShown()) {
    playDeathSound();
    // The explosion is a separate picture, placed while the fighter still has its position and
    // order. It can therefore play on after the removal below, which happens whether or not the
    // death is shown.
    addOneShotPicture(getPlist(), getResourceFolder() + "/die/%d.png", bodyPoint(), getDisplayScale(),
                      getLocalZOrder(), kDieFrameSeconds, 0.0f, false);
  }
  removeFromParentAndCleanup(true);
}
