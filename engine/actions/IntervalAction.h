#pragma once
// An action spread over its duration. Each step adds dt to the elapsed time and
// applies `update(elapsed / duration)`; the last step applies exactly 1, so an
// action ends exactly on its end state. A step that comes within a microsecond
// of the end counts as the end (frame times are floats).
#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class IntervalAction : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  double getElapsed() const { return elapsed_; }

  bool initWithDuration(float duration);

 private:
  double elapsed_ = 0.0;
  bool done_ = false;
};

}  // namespace engine
