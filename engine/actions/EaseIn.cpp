/*
 * Keeps a positive rate and bends each time fraction with it.
 */
#include "engine/actions/EaseIn.h"

#include "engine/actions/TweenFunction.h"

namespace engine {

EaseIn* EaseIn::create(IntervalAction* action, float rate) { return createAutoreleased<EaseIn>(action, rate); }

bool EaseIn::init(IntervalAction* action, float rate) {
  if (!(rate > 0.0f)) return false;
  rate_ = rate;
  return initWithAction(action);
}

// With rate 2, the halfway fraction 0.5 becomes 0.25.
float EaseIn::ease(float t) const { return easeInRate(t, rate_); }

}  // namespace engine
