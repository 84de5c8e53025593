#include "foundation/EventAutoManager.h"

#include <cassert>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"

EventAutoManager::~EventAutoManager() {
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  for (const Subscription& subscription : listeners_) {
    dispatcher->removeEventListener(subscription.listener, subscription.registration);
  }
}

void EventAutoManager::pushEventListener(engine::EventListenerCustom* listener) {
  if (!listener) return;
  assert(listener->isRegistered() && "register the listener with the dispatcher first");
  // The registration, read while the listener surely lives, tells it apart
  // later from a new listener that happens to reuse its address.
  listeners_.push_back({listener, listener->getRegistration()});
}
