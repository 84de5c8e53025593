#pragma once
// A 2D affine transform  | a  c  tx |
//                        | b  d  ty |   applied to column vectors (x, y, 1).
// Composition reads right to left: `outer * inner` first applies `inner`.
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {

struct AffineTransform {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  static constexpr AffineTransform identity() { return {}; }
  static AffineTransform translation(float x, float y);
  static AffineTransform scaling(float sx, float sy);
  // Clockwise by `degrees` (the engine's rotation sense, y pointing up).
  static AffineTransform rotationClockwise(float degrees);

  AffineTransform operator*(const AffineTransform& inner) const;
  Vec2 apply(const Vec2& point) const;
  // The axis-aligned bounds of the transformed rectangle.
  Rect apply(const Rect& rect) const;
  // The inverse; the identity when the transform cannot be inverted (a node
  // scaled to zero), so conversions stay finite.
  AffineTransform inverse() const;
  float determinant() const { return a * d - b * c; }
  bool operator==(const AffineTransform& other) const {
    return a == other.a && b == other.b && c == other.c && d == other.d && tx == other.tx && ty == other.ty;
  }
};

}  // namespace engine
