#pragma once
// Rounding to decimal digits and points on an ellipse, in single precision.
#include "engine/base/Vec2.h"

class MathUtils {
 public:
  // x rounded to `digits` decimal places, halves away from zero; negative
  // digits round to tens, hundreds and so on.
  static float round(float x, int digits);

  // Where the line through the centre with slope tan(angle) meets the ellipse
  // of full axes width and height; always on the right half (x >= 0).
  static engine::Vec2 ellipseXY(float width, float height, float angle);

  // Where the ray from `from` toward `to` meets the ellipse of full axes width
  // and height centred at `from`. When the two points are equal, the top of
  // the ellipse.
  static engine::Vec2 ellipseXY(float width, float height, const engine::Vec2& from, const engine::Vec2& to);
};
