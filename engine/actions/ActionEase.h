#pragma once
// The base of the easing actions: runs an inner interval action over the same
// duration with its time fraction reshaped by `ease(t)`. The end (t = 1)
// always maps to 1, so an eased move still ends on its target.
#include "engine/actions/IntervalAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionEase : public IntervalAction {
 public:
  bool initWithAction(IntervalAction* action);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  IntervalAction* getInnerAction() const { return inner_.get(); }

 protected:
  virtual float ease(float t) const = 0;

 private:
  RefPtr<IntervalAction> inner_;
};

}  // namespace engine
