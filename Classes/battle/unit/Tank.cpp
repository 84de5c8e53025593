#include "battle/unit/Tank.h"

namespace {
constexpr int16_t kStartDirection = 6;
constexpr int32_t kTankAimOffset = 10;
constexpr int16_t kTankHpBarOffset = 80;
constexpr int16_t kTankHpBarWidth = 68;
constexpr float kTankRadius = 32.0f;
constexpr float kTankNeighborDist = 70.0f;
}  // namespace

Tank::Tank() {
  setHasSeparateGun(true);
  initDirections(kStartDirection, kStartDirection);
  setAimOffset(kTankAimOffset);
  setHpBarOffset(kTankHpBarOffset);
  setHpBarWidth(kTankHpBarWidth);
  setRadius(kTankRadius);
  setNeighborDist(kTankNeighborDist);
}
