#pragma once
// Moves a node once around an ellipse, counter-clockwise: at fraction t it
// stands at (cx + rx·cos θ, cy + ry·sin θ) with θ = 2π·(t + start phase), the
// phase being a fraction of a turn (0.25 starts at the top). When rotated, the
// node turns with the way it moves.
#include "engine/actions/IntervalAction.h"
#include "engine/base/Vec2.h"

class Eclipse : public engine::IntervalAction {
 public:
  static Eclipse* create(float duration, const engine::Vec2& centre, float radiusX, float radiusY);
  bool initWithDuration(float duration, const engine::Vec2& centre, float radiusX, float radiusY);

  void setIsRotated(bool rotated) { rotated_ = rotated; }
  void setStartRotation(float phase) { startPhase_ = phase; }

  void update(float t) override;

 private:
  bool rotated_ = false;
  engine::Vec2 centre_;
  float radiusX_ = 0.0f;
  float radiusY_ = 0.0f;
  float startPhase_ = 0.0f;
};
