#pragma once
// Moves a node along the parabola x = a·y² + b·y + c from where it is to an
// end point: `ParabolaTo` with the roles of x and y exchanged.
#include "Common/component/ParabolaAction.h"

class ParabolaToX : public ParabolaAction<true> {
 public:
  static ParabolaToX* create(float duration, const engine::Vec2& endPoint, float a, bool rotate) {
    return make<ParabolaToX>(duration, endPoint, a, rotate);
  }
};
