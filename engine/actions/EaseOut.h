#pragma once
// Eases out: the fraction t becomes t to the power of 1 / rate (slow end for rates above 1).
#include "engine/actions/ActionEase.h"

namespace engine {

class EaseOut : public ActionEase {
 public:
  static EaseOut* create(IntervalAction* action, float rate);
  bool init(IntervalAction* action, float rate);

 protected:
  float ease(float t) const override;

 private:
  float rate_ = 1.0f;
};

}  // namespace engine
