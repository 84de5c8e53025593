#include "battle/unit/Tank.h"

namespace {
constexpr int16_t kStartDirection = 6;
constexpr int32_t kTankAimOffset = 10;
}  // namespace

Tank::Tank() {
  setHasSeparateGun(true);
  initDirections(kStartDirection, kStartDirection);
  setAimOffset(kTankAimOffset);
}
