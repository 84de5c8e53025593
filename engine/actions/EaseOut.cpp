/*
 * Keeps a positive rate and bends each time fraction with it.
 */
#include "engine/actions/EaseOut.h"

#include "engine/actions/TweenFunction.h"

namespace engine {

EaseOut* EaseOut::create(IntervalAction* action, float rate) { return createAutoreleased<EaseOut>(action, rate); }

bool EaseOut::init(IntervalAction* action, float rate) {
  if (!(rate > 0.0f)) return false;
  rate_ = rate;
  return initWithAction(action);
}

// With rate 2, the early fraction 0.25 already becomes 0.5.
float EaseOut::ease(float t) const { return easeOutRate(t, rate_); }

}  // namespace engine
