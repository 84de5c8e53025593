/*
 * Makes touch listeners and finds, by comparing pointers across the claimed list, whether one
 * holds a touch.
 */
#include "engine/touch/TouchListener.h"

namespace engine {

TouchListener* TouchListener::create() { return createAutoreleased<TouchListener>(); }

bool TouchListener::claims(const Touch* touch) const {
  for (const RefPtr<Touch>& claimed : claimed_) {
    if (claimed.get() == touch) return true;
  }
  return false;
}

}  // namespace engine
