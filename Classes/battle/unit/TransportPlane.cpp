/*
 * Shows the plane's load as a row of slot pictures under the hit-point bar and plays its death.
 * The slots are created the first time the owner's bar is shown, then only hidden, shown or
 * repainted by `hideHP`, `showHP` and `updateLoadBar`, all of which do nothing during recovery.
 * The air-drop stage is battle state and is hashed; the slots are pictures and are not.
 */
#include "battle/unit/TransportPlane.h"

#include "battle/logic/BattleLogic.h"
#include "battle/logic/StateHasher.h"
#include "battle/unit/HPBar.h"
#include "engine/sprite/Sprite.h"

namespace {
constexpr int16_t kPlaneHpBarWidth = 120;
constexpr int16_t kPlaneHpBarOffset = 120;
constexpr float kPlaneRadius = 44.0f;
constexpr float kPlaneSelectCircle = 92.0f;
constexpr float kSlotSpacing = 12.0f;
constexpr float kSlotsBelowBar = 12.0f;

// The death: an explosion at once, a second one 0.25 s later, each mirrored
// at random and scattered around the body.
constexpr const char* kPlaneDieSheet = "battle/unitLayer/aircraftDie.plist";
constexpr float kExplosionFrameSeconds = 0.08f;
constexpr float kSecondExplosionDelay = 0.25f;
constexpr float kExplosionSpread = 40.0f;
constexpr int kScatter = 20;
constexpr float kTintSeconds = 0.2f;
constexpr float kRemoveWait = 0.3f;
constexpr float kFadeSeconds = 0.15f;

// -20 to 20 pixels, drawn for a picture.
float scatter() { return static_cast<float>(Unit::pictureRandom(2 * kScatter + 1) - kScatter); }

}  // namespace

TransportPlane::TransportPlane() {
  setType(unittype::kTransportPlane);
  setResourceFolder("TransportPlane");
  setHpBarWidth(kPlaneHpBarWidth);
  setHpBarOffset(kPlaneHpBarOffset);
  setRadius(kPlaneRadius);
  setSelectCircleSize(kPlaneSelectCircle);
}

TransportPlane* TransportPlane::create() { return initAutoreleased(new TransportPlane()); }

void TransportPlane::showHP() {
  const BattleLogic* logic = getBattleLogic();
  if (logic != nullptr && logic->isRecovering()) return;
  Soldier::showHP();
  const HPBar* bar = getHpBar();
  // Slots are for the local player's own planes only, so others never learn the load from the bar.
  if (logic == nullptr || bar == nullptr || getPlayer() == nullptr || getPlayer() != logic->getSelf()) return;
  // The row is built once and reused; building it again would stack a second set of children on
  // the first.
  if (!loadSlots_.empty()) {
    for (engine::Sprite* slot : loadSlots_) slot->setVisible(true);
    return;
  }
  const engine::Vec2 barAt = bar->getPosition();
  // Slots start at the bar's left edge: with a bar at x 0 and width 120 they stand at -60, -48,
  // -36 and so on.
  const float left = barAt.x - static_cast<float>(getHpBarWidth()) / 2.0f;
  const float below = barAt.y - bar->getContentSize().height / 2.0f - kSlotsBelowBar;
  for (int32_t i = 0; i < getLoadage(); ++i) {
    engine::Sprite* slot = createPicture(kSlotEmpty);
    slot->setIgnoreAnchorPointForPosition(true);
    slot->setPosition(left + kSlotSpacing * static_cast<float>(i), below);
    addChild(slot);
    loadSlots_.push_back(slot);
  }
  updateLoadBar();
}

void TransportPlane::updateLoadBar() {
  const BattleLogic* logic = getBattleLogic();
  if (logic != nullptr && logic->isRecovering()) return;
  for (size_t i = 0; i < loadSlots_.size(); ++i) {
    // Slots fill from the left: with 3 loaded of 5, slots 0 to 2 show full and 3 and 4 empty.
    const char* picture = static_cast<int>(i) < getLoadedNum() ? kSlotFull : kSlotEmpty;
    if (hasPicture(picture)) loadSlots_[i]->setSpriteFrame(picture);
  }
}

void TransportPlane::hideHP(bool fade) {
  const BattleLogic* logic = getBattleLogic();
  if (logic != nullptr && logic->isRecovering()) return;
  Soldier::hideHP(fade);
  for (engine::Sprite* slot : loadSlots_) slot->setVisible(false);
}

void TransportPlane::setFightStatus(int32_t status) {
  Aircraft::setFightStatus(status);
  // The new status is stored first; then any status but Load lets the waiting soldiers go, even
  // when the status did not change.
  if (status != kFightLoad) releaseLoadTargets();
}

void TransportPlane::dieAndRemoveSelf() {
  hideDisplays();
  // Without a shown death the plane leaves at once, with no sound, explosion or fade.
  if (!deathShown()) {
    removeFromParentAndCleanup(true);
    return;
  }
  playDeathSound();
  // Across the body for the directions that show it from the side, along it otherwise.
  const int16_t body = getDirection();
  // Directions 2 to 5 and 10 to 13 put the explosions 40 to the left and right with a random
  // height; the others put them 20 below and 40 above with a random x.
  const bool sideways = (body >= 2 && body <= 5) || (body >= 10 && body <= 13);
  engine::Vec2 first;
  engine::Vec2 second;
  if (sideways) {
    first = engine::Vec2(-kExplosionSpread, scatter());
    second = engine::Vec2(kExplosionSpread, scatter());
  } else {
    first = engine::Vec2(scatter(), -static_cast<float>(kScatter));
    second = engine::Vec2(scatter(), kExplosionSpread);
  }
  const engine::Vec2 at = bodyPoint();
  const bool firstMirrored = pictureRandom(2) == 1;
  addOneShotPicture(kPlaneDieSheet, "aircraftDie/0/%d.png", at + first, getDisplayScale(), getLocalZOrder(),
                    kExplosionFrameSeconds, 0.0f, firstMirrored);
  // The doubled percent sign survives the first formatting: a draw of 0 gives
  // "aircraftDie/1/%d.png", whose number is left for the frame.
  const std::string later = formatName("aircraftDie/%d/%%d.png", 1 + pictureRandom(2));
  const bool secondMirrored = pictureRandom(2) == 1;
  addOneShotPicture(kPlaneDieSheet, later, at + second, getDisplayScale(), getLocalZOrder(), kExplosionFrameSeconds,
                    kSecondExplosionDelay, secondMirrored);
  tintBodyRed(kTintSeconds);
  // The plane is still in the scene when the second explosion starts at 0.25 s, as its fade waits
  // 0.3 s.
  fadeOutAndRemove(kRemoveWait, kFadeSeconds);
}

void TransportPlane::hashLogicState(StateHasher& hasher) const {
  // A subclass value goes in before the base state; the order has to be the same on every client.
  hasher.add(airDropStage_);
  Aircraft::hashLogicState(hasher);
}
