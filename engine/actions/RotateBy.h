#pragma once
// Turns the node by an angle (degrees, clockwise) from its angle at the start.
#include "engine/actions/IntervalAction.h"

namespace engine {

class RotateBy : public IntervalAction {
 public:
  static RotateBy* create(float duration, float degrees);
  bool init(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  Action* reverse() const override;

 private:
  float startAngle_ = 0.0f;
  float turn_ = 0.0f;
};

}  // namespace engine
