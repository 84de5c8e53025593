#pragma once

#include <cmath>

#include "engine/base/Vec2.h"

namespace navigationline {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kDegreesPerRadian = 180.0f / kPi;

// The line's direction from b to a, in (-pi/2, 3pi/2) (the left half-plane
// adds pi), and its length.
struct Span {
  float angle;
  float length;
};

inline Span spanBetween(const engine::Vec2& a, const engine::Vec2& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  float angle = dx == 0.0f ? (dy > 0.0f ? kHalfPi : -kHalfPi) : std::atan(dy / dx);
  if (dx < 0.0f) angle += kPi;
  return {angle, std::sqrt(dx * dx + dy * dy)};
}

}  // namespace navigationline
