#pragma once
// The curve of the parabola actions: through a start and an end point, either
// along x (y = a·x² + b·x + c) or along y (x = a·y² + b·y + c); `a` sets how
// high or low the arc bends, b and c are fitted to the two points.
#include "engine/base/Vec2.h"

struct ParabolaCurve {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  bool alongY = false;

  // Keeps the end at least 1 from the start along the axis (moved to the side
  // it was on), so the fit exists, then fits b and c.
  void fit(const engine::Vec2& start, engine::Vec2& end);
  // The point at fraction t of the way from start to end.
  engine::Vec2 pointAt(const engine::Vec2& start, const engine::Vec2& end, float t) const;
};
