#pragma once
// One subscription to a custom event name. The dispatcher retains it while it
// is registered; the pointer is the handle for removing it.
#include <functional>
#include <string>

#include "engine/base/Object.h"

namespace engine {

class CustomEvent;

class EventListenerCustom : public Object {
 public:
  using Callback = std::function<void(CustomEvent* event)>;

  static EventListenerCustom* create(const std::string& eventName, Callback callback);
  bool init(const std::string& eventName, Callback callback);

  const std::string& getEventName() const { return eventName_; }
  // False once removed from the dispatcher.
  bool isRegistered() const { return registered_; }
  int getPriority() const { return priority_; }
  const Object* getOwner() const { return owner_; }
  // The number the dispatcher gave this registration. With the pointer it names
  // the registration even once the listener may be gone (see
  // EventDispatcher::removeEventListener(listener, registration)).
  unsigned long long getRegistration() const { return sequence_; }

 private:
  friend class EventDispatcher;

  std::string eventName_;
  Callback callback_;
  int priority_ = 0;
  const Object* owner_ = nullptr;
  unsigned long long sequence_ = 0;
  bool registered_ = false;
};

}  // namespace engine
