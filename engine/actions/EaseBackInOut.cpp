/*
 * Bends each time fraction with easeBackInOut, whose result may leave 0 to 1 midway.
 */
#include "engine/actions/EaseBackInOut.h"

#include "engine/actions/TweenFunction.h"

namespace engine {

EaseBackInOut* EaseBackInOut::create(IntervalAction* action) { return createAutoreleased<EaseBackInOut>(action); }

float EaseBackInOut::ease(float t) const { return easeBackInOut(t); }

}  // namespace engine
