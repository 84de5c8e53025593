#pragma once
// Eases in and out with a rate: slow at both ends for rates above 1.
#include "engine/actions/ActionEase.h"

namespace engine {

class EaseInOut : public ActionEase {
 public:
  static EaseInOut* create(IntervalAction* action, float rate);
  bool init(IntervalAction* action, float rate);

 protected:
  float ease(float t) const override;

 private:
  float rate_ = 1.0f;
};

}  // namespace engine
