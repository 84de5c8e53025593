#pragma once
// Turns the node to an angle (degrees, clockwise) the short way round.
#include "engine/actions/IntervalAction.h"

namespace engine {

class RotateTo : public IntervalAction {
 public:
  static RotateTo* create(float duration, float degrees);
  bool init(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float startAngle_ = 0.0f;
  float turn_ = 0.0f;
  float endAngle_ = 0.0f;
};

}  // namespace engine
