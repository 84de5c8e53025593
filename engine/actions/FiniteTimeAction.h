#pragma once
// An action with a known duration in seconds (0 for instant actions).
#include "engine/actions/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }

 protected:
  void setDuration(float duration) { duration_ = duration > 0.0f ? duration : 0.0f; }

 private:
  float duration_ = 0.0f;
};

}  // namespace engine
