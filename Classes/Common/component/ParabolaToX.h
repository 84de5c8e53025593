#pragma once
// Moves a node along the parabola x = a·y² + b·y + c from where it is to an
// end point: `ParabolaTo` with the roles of x and y exchanged (`ParabolaCurve`). With `rotate` the node turns to face its way along the path.
#include "Common/component/ParabolaCurve.h"
#include "engine/actions/IntervalAction.h"
#include "engine/base/Vec2.h"

class ParabolaToX : public engine::IntervalAction {
 public:
  static ParabolaToX* create(float duration, const engine::Vec2& endPoint, float a, bool rotate);
  bool initWithDuration(float duration, const engine::Vec2& endPoint, float a, bool rotate);

  void startWithTarget(engine::Node* target) override;
  void update(float t) override;

  const engine::Vec2& getEndPoint() const { return endPoint_; }

 protected:
  // Fits the curve from the start through the end point.
  void fitThroughEnd() { curve_.fit(startPoint_, endPoint_); }
  // Moves the target to fraction t of the path (and turns it when `turn`).
  void moveAlong(float t, bool turn);

  engine::Vec2 endPoint_;
  engine::Vec2 startPoint_;
  ParabolaCurve curve_;
  bool rotate_ = false;
};
