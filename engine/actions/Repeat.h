#pragma once
// Runs an action a number of times in a row (each run starts from the node's
// state at that moment); its duration is the inner duration times the count.
#include "engine/actions/IntervalAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Repeat : public IntervalAction {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  bool init(FiniteTimeAction* action, unsigned times);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  RefPtr<FiniteTimeAction> inner_;
  unsigned times_ = 1;
  unsigned completed_ = 0;
  bool innerStarted_ = false;
};

}  // namespace engine
