/*
 * Keeps a rate and passes it with each time fraction to easeInOutRate.
 */
#include "engine/actions/EaseInOut.h"

#include "engine/actions/TweenFunction.h"

namespace engine {

EaseInOut* EaseInOut::create(IntervalAction* action, float rate) { return createAutoreleased<EaseInOut>(action, rate); }

bool EaseInOut::init(IntervalAction* action, float rate) {
  // Zero, negative and NaN rates all fail this test.
  if (!(rate > 0.0f)) return false;
  rate_ = rate;
  return initWithAction(action);
}

float EaseInOut::ease(float t) const { return easeInOutRate(t, rate_); }

}  // namespace engine
