/*
 * Sets up a tank unit with its type and picture folder, and plays its firing frames on the second
 * sprite and colour overlay.
 */
#include "battle/unit/GrizzlyTank.h"

#include "battle/unit/MuzzleTables.h"

GrizzlyTank::GrizzlyTank() {
  setType(unittype::kGrizzlyTank);
  setResourceFolder("GrizzlyTank");
}

GrizzlyTank* GrizzlyTank::create() { return initAutoreleased(new GrizzlyTank()); }

const std::vector<MuzzleSparkInfo>& GrizzlyTank::getMuzzleArray(int /*bulletId*/) const { return muzzletables::grizzlyTank(); }

void GrizzlyTank::playAttackAction() {
  if (!picturesOn()) return;
  constexpr float kRecoilFrameSeconds = 0.04f;
  // Read once, so both layers play frames of the same direction.
  const int16_t gun = getDirectionGun();
  playAction(getSecondSprite(), gun, kGunPattern, kPlayOnce, kRecoilFrameSeconds, 0.0f);
  playAction(getSecondColorOverlay(), gun, kGunColorPattern, kPlayOnce, kRecoilFrameSeconds, 0.0f);
  hideEffectLayer();
}
