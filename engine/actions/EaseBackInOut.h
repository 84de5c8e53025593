#pragma once
// Eases with a small overshoot at both ends (pulls back before starting and
// goes past the end before settling).
#include "engine/actions/ActionEase.h"

namespace engine {

class EaseBackInOut : public ActionEase {
 public:
  static EaseBackInOut* create(IntervalAction* action);
  bool init(IntervalAction* action) { return initWithAction(action); }

 protected:
  float ease(float t) const override;
};

}  // namespace engine
