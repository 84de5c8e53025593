#pragma once
// Throws the unit along a parabola to a scene point: along x (y = a x^2 + b x
// + c) or along y (x = a y^2 + b y + c), a being the given curvature. The
// unit turns along its path and is made visible by the first update.
#include "battle/unit/UnitAction.h"
#include "engine/base/Vec2.h"

class UnitParabolaTo : public UnitAction {
 public:
  static UnitParabolaTo* create(float duration, const engine::Vec2& to, float curvature, bool alongY);
  void startWithTarget(Unit* target) override;
  void update(float progress) override;

 protected:
  UnitParabolaTo(float duration, const engine::Vec2& to, float curvature, bool alongY)
      : UnitAction(duration), end_(to), a_(curvature), alongY_(alongY) {}

 private:
  engine::Vec2 start_;
  engine::Vec2 end_;
  float a_;
  float b_ = 0.0f;
  float c_ = 0.0f;
  bool alongY_;
  bool shown_ = false;
};
