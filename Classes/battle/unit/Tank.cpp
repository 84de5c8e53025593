/*
 * Gives turreted vehicles their default size, bar and aim values and drives their sprite layers.
 * The main sprite and its colour overlay follow the body direction, the second sprite and its
 * overlay follow the gun direction, and an effect layer loops while the tank moves. The four play
 * methods return at once when `picturesOn` is false, so animation work is skipped without a
 * battle, without a scene or during recovery.
 */
#include "battle/unit/Tank.h"

#include "battle/logic/BattleLogic.h"
#include "engine/sprite/Sprite.h"

namespace {
constexpr int16_t kStartDirection = 6;
constexpr int32_t kTankAimOffset = 10;
constexpr int16_t kTankHpBarOffset = 80;
constexpr int16_t kTankHpBarWidth = 68;
constexpr float kTankRadius = 32.0f;
constexpr float kTankNeighborDist = 70.0f;
constexpr float kTankSelectCircle = 118.0f;

constexpr float kTrackFrameSeconds = 0.1f;
constexpr float kCannonFrameSeconds = 0.1f;
}  // namespace

Tank::Tank() {
  // A subclass constructor runs after this one and may replace these defaults, as `SuicideTank`
  // does by turning the separate gun off.
  setHasSeparateGun(true);
  initDirections(kStartDirection, kStartDirection);
  setAimOffset(kTankAimOffset);
  setHpBarOffset(kTankHpBarOffset);
  setHpBarWidth(kTankHpBarWidth);
  setRadius(kTankRadius);
  setNeighborDist(kTankNeighborDist);
  setSelectCircleSize(kTankSelectCircle);
}

// The null check matters because `isPresentationOn` answers true for a unit without a battle.
bool Tank::picturesOn() const { return getBattleLogic() != nullptr && isPresentationOn(); }

void Tank::hideEffectLayer() {
  if (engine::Sprite* effect = getEffectSprite()) {
    effect->setVisible(false);
    effect->stopAllActions();
  }
}

void Tank::playStandAction() {
  if (!picturesOn()) return;
  // Each layer keeps the frame it shows.
  for (engine::Sprite* layer : {getMainSprite(), getMainColorOverlay(), getSecondSprite(), getSecondColorOverlay()}) {
    if (layer != nullptr) layer->stopAllActions();
  }
  hideEffectLayer();
}

void Tank::playMoveAction() {
  if (!picturesOn()) return;
  const int16_t body = getDirection();
  const int16_t gun = getDirectionGun();
  playAction(getMainSprite(), body, kBodyPattern, kPlayStill, 0.0f, 0.0f);
  playAction(getMainColorOverlay(), body, kColorPattern, kPlayStill, 0.0f, 0.0f);
  playAction(getSecondSprite(), gun, kGunPattern, kPlayStill, 0.0f, 0.0f);
  playAction(getSecondColorOverlay(), gun, kGunColorPattern, kPlayStill, 0.0f, 0.0f);
  // `effectLayer` is used without a null test, unlike `getEffectSprite`, which may give none.
  engine::Sprite* effect = effectLayer();
  effect->setVisible(true);
  playAction(effect, body, kEffectPattern, kPlayRepeat, kTrackFrameSeconds, 0.0f);
}

void Tank::playAttackAction() {
  if (!picturesOn()) return;
  const int16_t gun = getDirectionGun();
  playAction(getSecondSprite(), gun, kGunPattern, kPlayOnce, kCannonFrameSeconds, 0.0f);
  playAction(getSecondColorOverlay(), gun, kGunColorPattern, kPlayOnce, kCannonFrameSeconds, 0.0f);
  hideEffectLayer();
}

// `Unit::setDirectionGun` calls this after storing the gun direction; leaving the body and effect
// layers alone lets the turret turn while the tracks keep running.
void Tank::playGunAction() {
  if (!picturesOn()) return;
  const int16_t gun = getDirectionGun();
  playAction(getSecondSprite(), gun, kGunPattern, kPlayStill, 0.0f, 0.0f);
  playAction(getSecondColorOverlay(), gun, kGunColorPattern, kPlayStill, 0.0f, 0.0f);
}

void Tank::dieAndRemoveSelf() {
  if (engine::Sprite* effect = getEffectSprite()) effect->setVisible(false);
  dieAsWreck();
}
