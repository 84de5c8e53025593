#include "foundation/GeometryUtils.h"

#include "foundation/LogicMath.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

float getAngleDegrees(const engine::Vec2& a, const engine::Vec2& b) {
  return -(logicmath::atan2f(a.y - b.y, a.x - b.x) * kDegreesPerRadian);
}

float squaredDistance(const engine::Vec2& a, const engine::Vec2& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy;
}

float directionToAngle(short direction) {
  float angle = 90 + direction * 22.5f;
  if (angle > 180) angle -= 360;
  return angle;
}

float areaDouble(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c) {
  return (c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x);
}

int clockwise(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c) {
  const float area = areaDouble(a, b, c);
  if (area == 0) return 0;
  return area > 0 ? 1 : -1;
}

float Util_cross(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2) {
  return (p2.x - p1.x) * (p0.y - p1.y) - (p2.y - p1.y) * (p0.x - p1.x);
}

int Util_sign(int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

engine::Vec2 Util_posRotateTransform(engine::Vec2 point, float angle, engine::Vec2 centre) {
  const float dx = point.x - centre.x;
  const float dy = point.y - centre.y;
  const float cosine = logicmath::cosf(angle);
  const float sine = logicmath::sinf(angle);
  return engine::Vec2(centre.x + dx * cosine - dy * sine, centre.y + dx * sine + dy * cosine);
}
