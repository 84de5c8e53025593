#pragma once
// Waits for its duration and changes nothing.
#include "engine/actions/IntervalAction.h"

namespace engine {

class DelayTime : public IntervalAction {
 public:
  static DelayTime* create(float duration);
  bool init(float duration) { return initWithDuration(duration); }
  Action* reverse() const override;
};

}  // namespace engine
