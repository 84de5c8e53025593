/*
 * Rounds floats to decimal digits and finds where a ray from an ellipse's centre meets its
 * outline, the two-point overload building on the angle one.
 */
#include "foundation/MathUtils.h"

#include <cmath>

float MathUtils::round(float x, int digits) {
  if (digits == 0) return std::round(x);
  // For 12.34 and one digit: 123.4 rounds to 123, giving 12.3.
  const float factor = std::pow(10.0f, static_cast<float>(digits));
  return std::round(x * factor) / factor;
}

engine::Vec2 MathUtils::ellipseXY(float width, float height, float angle) {
  const float a = width / 2;
  const float b = height / 2;
  const float t = std::tan(angle);
  const float tSquared = t * t;
  const float aSquared = a * a;
  const float bSquared = b * b;
  // The positive root keeps x on the right half for every angle.
  const float x = a / std::sqrt(1 + tSquared * aSquared / bSquared);
  const float y = t * x;
  return engine::Vec2(x, y);
}

engine::Vec2 MathUtils::ellipseXY(float width, float height, const engine::Vec2& from, const engine::Vec2& to) {
  const float a = width / 2;
  const float b = height / 2;
  if (from.x == to.x) return engine::Vec2(from.x, to.y >= from.y ? from.y + b : from.y - b);
  if (from.y == to.y) return engine::Vec2(to.x > from.x ? from.x + a : from.x - a, from.y);
  const float angle = std::atan2(to.y - from.y, to.x - from.x);
  engine::Vec2 onEllipse = ellipseXY(width, height, angle);
  // Opposite directions share one tangent, so a target on the left needs both coordinates negated.
  if (to.x < from.x) onEllipse = engine::Vec2(-onEllipse.x, -onEllipse.y);
  return engine::Vec2(from.x + onEllipse.x, from.y + onEllipse.y);
}
