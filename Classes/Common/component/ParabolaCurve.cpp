/*
 * Fits b and c to two points for a given a, then evaluates the curve at evenly spaced steps along
 * its axis.
 */
#include "Common/component/ParabolaCurve.h"

#include <cmath>

namespace {

// The coordinate the curve runs along, and the one it gives.
float& along(engine::Vec2& point, bool alongY) { return alongY ? point.y : point.x; }
float along(const engine::Vec2& point, bool alongY) { return alongY ? point.y : point.x; }
float across(const engine::Vec2& point, bool alongY) { return alongY ? point.x : point.y; }

}  // namespace

void ParabolaCurve::fit(const engine::Vec2& start, engine::Vec2& end) {
  const float u0 = along(start, alongY);
  const float v0 = across(start, alongY);
  float& endU = along(end, alongY);
  // Prevents a division by nearly zero below and changes the caller's end point: from 100, an end
  // at 100.4 becomes 101 and an end at exactly 100 becomes 99.
  if (std::fabs(endU - u0) < 1.0f) endU = u0 < endU ? u0 + 1.0f : u0 - 1.0f;
  const float u1 = endU;
  const float v1 = across(end, alongY);
  // Comes from subtracting the curve's equations at both points, which removes c.
  b = ((v1 - v0) - a * (u1 * u1 - u0 * u0)) / (u1 - u0);
  c = v1 - a * u1 * u1 - b * u1;
}

engine::Vec2 ParabolaCurve::pointAt(const engine::Vec2& start, const engine::Vec2& end, float t) const {
  const float u0 = along(start, alongY);
  const float u = u0 + (along(end, alongY) - u0) * t;
  const float v = a * u * u + b * u + c;
  return alongY ? engine::Vec2(v, u) : engine::Vec2(u, v);
}
