/*
 * Makes waits; a wait reversed is a new one of equal length.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

Action* DelayTime::reverse() const { return DelayTime::create(getDuration()); }

}  // namespace engine
