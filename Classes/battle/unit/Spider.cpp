/*
 * Sets up the spider's type, art folder and display sizes, adds its leaping flag to the state
 * hash, and picks which direction its walk and attack pictures follow.
 */
#include "battle/unit/Spider.h"

#include "battle/logic/StateHasher.h"

namespace {
constexpr int16_t kSpiderHpBarOffset = 60;
constexpr int16_t kStartDirection = 6;
constexpr float kSpiderSelectCircle = 70.0f;
constexpr float kSpiderFrameSeconds = 0.08f;
}  // namespace

Spider::Spider() {
  setType(unittype::kSpider);
  setResourceFolder("Spider");
  setHpBarOffset(kSpiderHpBarOffset);
  initDirections(kStartDirection, 0);
  setSelectCircleSize(kSpiderSelectCircle);
}

Spider* Spider::create() { return initAutoreleased(new Spider()); }

void Spider::hashLogicState(StateHasher& hasher) const {
  // Fed in before the base state; the order is part of the hash, so it must be the same on each
  // client.
  hasher.add(leaping_);
  Soldier::hashLogicState(hasher);
}

void Spider::playMoveAction() {
  const int16_t body = getDirection();
  playAction(getMainSprite(), body, kBodyPattern, kPlayRepeat, kSpiderFrameSeconds, 0.0f);
  playAction(getMainColorOverlay(), body, kColorPattern, kPlayRepeat, kSpiderFrameSeconds, 0.0f);
}

void Spider::playAttackAction() {
  // The attack follows the gun's direction while the walk follows the body's, so the spider is
  // drawn facing its shot.
  const int16_t gun = getDirectionGun();
  playAction(getMainSprite(), gun, kBodyPattern, kPlayOnce, kSpiderFrameSeconds, 0.0f);
  playAction(getMainColorOverlay(), gun, kColorPattern, kPlayOnce, kSpiderFrameSeconds, 0.0f);
}

void Spider::dieAndRemoveSelf() { dieAsWreck(); }
