#pragma once
// Moves a node along the parabola y = a·x² + b·x + c from where it is to an
// end point (`ParabolaAction`, `ParabolaCurve`).
#include "Common/component/ParabolaAction.h"

class ParabolaTo : public ParabolaAction<false> {
 public:
  static ParabolaTo* create(float duration, const engine::Vec2& endPoint, float a, bool rotate) {
    return make<ParabolaTo>(duration, endPoint, a, rotate);
  }
};
