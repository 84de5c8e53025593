/*
 * Sets the airship's measures and replaces the aircraft's single death explosion with three
 * staggered ones. Their places depend on the facing, read before the death status is entered, and
 * on the body's current point.
 */
#include "battle/unit/AirShip.h"

namespace {
constexpr float kAirShipSelectCircle = 104.0f;

constexpr float kExplosionFrameSeconds = 0.08f;
constexpr int kOffsetSpread = 60;
constexpr float kTintSeconds = 0.15f;
constexpr float kRemoveWait = 0.65f;
constexpr float kFadeSeconds = 0.1f;
constexpr float kLastExplosionScale = 0.8f;

// The hull lies across the view when the ship faces left or right.
bool facesSideways(int16_t direction) {
  // Both ranges include their ends: 5 and 10 count as sideways, 6 and 9 do not.
  return (direction >= 2 && direction <= 5) || (direction >= 10 && direction <= 13);
}
}  // namespace

AirShip::AirShip() {
  setType(unittype::kAirShip);
  setResourceFolder("AirShip");
  setHpBarWidth(78);
  setHpBarOffset(100);
  setHeight(190);
  setRadius(50.0f);
  setSelectCircleSize(kAirShipSelectCircle);
}

AirShip* AirShip::create() { return initAutoreleased(new AirShip()); }

void AirShip::dieAndRemoveSelf() {
  hideDisplays();
  const bool sideways = facesSideways(getDirection());
  enterDeathStatus();
  if (!deathShown()) {
    removeFromParentAndCleanup(true);
    return;
  }
  playDeathSound();
  // Two explosions at the hull's ends, the last one, smaller, at its middle.
  const auto spread = [] { return static_cast<float>(pictureRandom(kOffsetSpread) - kOffsetSpread / 2); };
  // A draw of 45 gives 15, which puts the first explosion at (-60, 15) when sideways and at (15,
  // -30) otherwise.
  const float r0 = spread();
  const float r1 = spread();
  const engine::Vec2 offsets[3] = {
      sideways ? engine::Vec2(-60.0f, r0) : engine::Vec2(r0, -30.0f),
      sideways ? engine::Vec2(60.0f, r1) : engine::Vec2(r1, 60.0f),
      engine::Vec2(0.0f, 0.0f),
  };
  const float scales[3] = {getDisplayScale(), getDisplayScale(), getDisplayScale() * kLastExplosionScale};
  const float delays[3] = {0.0f, 0.3f, 0.6f};
  const bool flips[3] = {pictureRandom(2) == 1, pictureRandom(2) == 1, false};
  const engine::Vec2 body = bodyPoint();
  for (int i = 0; i < 3; ++i) {
    // The doubled percent sign survives as the frame placeholder: i = 1 gives
    // "AirShip/die/1/%d.png".
    const std::string pattern = getResourceFolder() + formatName("/die/%d/%%d.png", i);
    addOneShotPicture(getPlist(), pattern, body + offsets[i], scales[i], getLocalZOrder(), kExplosionFrameSeconds,
                      delays[i], flips[i]);
  }
  tintBodyRed(kTintSeconds);
  // The last explosion starts at 0.6 seconds, so the hull begins to fade just after it, at 0.65.
  fadeOutAndRemove(kRemoveWait, kFadeSeconds);
}
