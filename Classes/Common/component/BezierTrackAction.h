#pragma once
// A homing curve: a moving node flies a cubic Bézier curve from where it was
// towards a target (a unit, or any node) plus an offset, re-aimed at the
// target every step and turned to face it; a trailing node is kept on the
// moving node. Moves that others make to the moving node carry the curve
// along. A target on the curve's start leaves the node where it is.
#include "engine/actions/IntervalAction.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"

class BezierTrackAction : public engine::IntervalAction {
 public:
  // `moving` and `trailing` are not kept alive; `aimedAt` is.
  static BezierTrackAction* create(float duration, engine::Node* moving, engine::Node* aimedAt, engine::Vec2 offset,
                                   engine::Node* trailing);
  bool initWithDuration(float duration, engine::Node* moving, engine::Node* aimedAt, engine::Vec2 offset,
                        engine::Node* trailing);

  void update(float t) override;

 private:
  engine::Node* moving_ = nullptr;
  engine::Vec2 offset_;
  engine::RefPtr<engine::Node> aimedAt_;
  engine::Node* trailing_ = nullptr;
  engine::Vec2 startPoint_;
  engine::Vec2 lastPoint_;
};
