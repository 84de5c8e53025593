#pragma once
// Plane geometry for units, bullets and formations. Points are engine::Vec2
// with y up. The angle helpers use the deterministic trigonometry of battle
// logic, so results that feed a unit's facing are the same on every client.
#include "engine/base/Vec2.h"

// The direction from b to a in degrees, clockwise positive:
// -(atan2(a.y - b.y, a.x - b.x) * 57.29578).
float getAngleDegrees(const engine::Vec2& a, const engine::Vec2& b);

// The squared distance between two points.
float squaredDistance(const engine::Vec2& a, const engine::Vec2& b);

// The rotation of facing `direction` (0..15, 22.5 degrees apart, 0 up):
// 90 + direction * 22.5, less 360 once when that exceeds 180.
float directionToAngle(short direction);

// Twice the signed area of the triangle a, b, c; positive when they turn
// clockwise.
float areaDouble(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c);

// 0 when areaDouble(a, b, c) is exactly 0, 1 when positive, -1 otherwise.
int clockwise(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c);

// (p2.x - p1.x)(p0.y - p1.y) - (p2.y - p1.y)(p0.x - p1.x), which equals
// areaDouble(p1, p0, p2).
float Util_cross(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2);

// 1, 0 or -1 after the sign of v.
int Util_sign(int v);

// The point rotated counter-clockwise about centre by angle radians.
engine::Vec2 Util_posRotateTransform(engine::Vec2 point, float angle, engine::Vec2 centre);
