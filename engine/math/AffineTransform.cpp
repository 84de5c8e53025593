/*
 * Builds, combines, applies and inverts 2D affine transforms. The builders start from the
 * identity, which the member defaults give, and set just the fields they need. Nothing here
 * changes the object it is called on; results come back by value.
 */
#include "engine/math/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

AffineTransform AffineTransform::translation(float x, float y) {
  AffineTransform t;
  t.tx = x;
  t.ty = y;
  return t;
}

AffineTransform AffineTransform::scaling(float sx, float sy) {
  AffineTransform t;
  t.a = sx;
  t.d = sy;
  return t;
}

AffineTransform AffineTransform::rotationClockwise(float degrees) {
  // Exact values at the quarter turns, so rotated layouts land on whole points.
  float turns = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here, which lets negative
  // quarter turns match the exact cases below.
  if (turns < 0.0f) turns += 360.0f;
  float sine = 0.0f;
  float cosine = 1.0f;
  if (turns == 90.0f) {
    sine = 1.0f, cosine = 0.0f;
  } else if (turns == 180.0f) {
    sine = 0.0f, cosine = -1.0f;
  } else if (turns == 270.0f) {
    sine = -1.0f, cosine = 0.0f;
  } else if (turns != 0.0f) {
    const float radians = degrees * 3.14159265358979f / 180.0f;
    sine = std::sin(radians);
    cosine = std::cos(radians);
  }
  AffineTransform t;
  t.a = cosine;
  // With y up this sign makes the turn clockwise: at 90 degrees the point (1, 0) goes to (0, -1).
  t.b = -sine;
  t.c = sine;
  t.d = cosine;
  return t;
}

// Order matters: translation(10, 0) * scaling(2, 2) sends (3, 0) to (16, 0), the reverse product
// sends it to (26, 0).
AffineTransform AffineTransform::operator*(const AffineTransform& inner) const {
  AffineTransform t;
  t.a = a * inner.a + c * inner.b;
  t.b = b * inner.a + d * inner.b;
  t.c = a * inner.c + c * inner.d;
  t.d = b * inner.c + d * inner.d;
  t.tx = a * inner.tx + c * inner.ty + tx;
  t.ty = b * inner.tx + d * inner.ty + ty;
  return t;
}

Vec2 AffineTransform::apply(const Vec2& point) const {
  return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
}

Rect AffineTransform::apply(const Rect& rect) const {
  // All four corners are needed, since a rotation can make any of them the extreme one. Turned 90
  // degrees clockwise, the rectangle (0, 0, 2, 1) becomes (0, -2, 1, 2).
  const Vec2 corners[4] = {apply(Vec2(rect.getMinX(), rect.getMinY())), apply(Vec2(rect.getMaxX(), rect.getMinY())),
                           apply(Vec2(rect.getMinX(), rect.getMaxY())), apply(Vec2(rect.getMaxX(), rect.getMaxY()))};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverse() const {
  const float det = determinant();
  // Also catches an infinite or NaN determinant, not just zero.
  if (det == 0.0f || !std::isfinite(det)) return identity();
  AffineTransform t;
  t.a = d / det;
  t.b = -b / det;
  t.c = -c / det;
  t.d = a / det;
  // The translation is undone through the inverted linear part: for translation(5, 3) this gives
  // (-5, -3).
  t.tx = (c * ty - d * tx) / det;
  t.ty = (b * tx - a * ty) / det;
  return t;
}

}  // namespace engine
