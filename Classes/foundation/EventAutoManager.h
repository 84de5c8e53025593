#pragma once
// A base for classes that subscribe to custom events: each listener handed to
// `pushEventListener` is removed from the director's event dispatcher when
// the object is destroyed, in the order of adding. No reference is held (the
// dispatcher owns its listeners); a listener removed elsewhere first, by name
// for example, is passed over.
#include <vector>

namespace engine {
class EventListenerCustom;
}  // namespace engine

class EventAutoManager {
 public:
  EventAutoManager() = default;
  EventAutoManager(const EventAutoManager&) = delete;
  EventAutoManager& operator=(const EventAutoManager&) = delete;
  virtual ~EventAutoManager();

  // Takes a listener already registered with the director's dispatcher.
  void pushEventListener(engine::EventListenerCustom* listener);

 private:
  struct Subscription {
    const engine::EventListenerCustom* listener;
    unsigned long long registration;
  };
  std::vector<Subscription> listeners_;
};
