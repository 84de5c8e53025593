/*
 * Builds listeners through `create`, which hands over to `init`; an empty name or empty callback
 * is refused there before anything is stored.
 */
#include "engine/events/EventListenerCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
  return createAutoreleased<EventListenerCustom>(eventName, std::move(callback));
}

bool EventListenerCustom::init(const std::string& eventName, Callback callback) {
  if (eventName.empty() || !callback) return false;
  eventName_ = eventName;
  callback_ = std::move(callback);
  return true;
}

}  // namespace engine
