/*
 * Builds a tank from the Tank base with its own type, resource folder, start direction, hit point
 * bar width and select circle size; create() passes the new object to initAutoreleased().
 */
#include "battle/unit/HeavyArmorTank.h"

#include "battle/unit/MuzzleTables.h"

namespace {
constexpr int16_t kStartDirection = 6;
constexpr int16_t kHeavyHpBarWidth = 78;
constexpr float kHeavySelectCircle = 132.0f;
}  // namespace

HeavyArmorTank::HeavyArmorTank() {
  setType(unittype::kHeavyArmorTank);
  setResourceFolder("HeavyArmorTank");
  initDirections(kStartDirection, kStartDirection);
  setHpBarWidth(kHeavyHpBarWidth);
  setSelectCircleSize(kHeavySelectCircle);
}

HeavyArmorTank* HeavyArmorTank::create() { return initAutoreleased(new HeavyArmorTank()); }

// The bullet id is ignored, so one muzzle table serves whatever bullet is asked about.
const std::vector<MuzzleSparkInfo>& HeavyArmorTank::getMuzzleArray(int /*bulletId*/) const {
  return muzzletables::heavyArmorTank();
}
