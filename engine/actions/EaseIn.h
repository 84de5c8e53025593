#pragma once
// Eases in: the fraction t becomes t to the power of the rate (slow start for rates above 1).
#include "engine/actions/ActionEase.h"

namespace engine {

class EaseIn : public ActionEase {
 public:
  static EaseIn* create(IntervalAction* action, float rate);
  bool init(IntervalAction* action, float rate);

 protected:
  float ease(float t) const override;

 private:
  float rate_ = 1.0f;
};

}  // namespace engine
