#pragma once
// Runs an interval action again and again until it is stopped; time left over
// at the end of a run carries into the next one.
#include "engine/actions/Action.h"
#include "engine/actions/IntervalAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

class RepeatForever : public Action {
 public:
  static RepeatForever* create(IntervalAction* action);
  bool init(IntervalAction* action);

  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }

 private:
  RefPtr<IntervalAction> inner_;
};

}  // namespace engine
