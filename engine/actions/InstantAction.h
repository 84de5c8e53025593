#pragma once
// An action without duration: its effect happens in `update`, on the first step.
#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class InstantAction : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }

 private:
  bool done_ = false;
};

}  // namespace engine
