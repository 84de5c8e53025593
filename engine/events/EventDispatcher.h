#pragma once
// Custom events by name, dispatched synchronously on the main thread.
//
// Rules:
// - Listeners of a name run by priority (lower first; 0 by default), equal
//   priorities in the order they were added.
// - `stopPropagation` on the event skips the listeners after the current one.
// - A listener removed during a dispatch is not called afterwards, in that
//   dispatch or any later one; a listener added during a dispatch is first
//   called by the next dispatch. Dispatches may nest.
// - Listeners are removed by handle, by event name, or by owner (the object
//   given when adding; nodes remove theirs when they die).
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerCustom.h"

namespace engine {

class CustomEvent;
class Object;

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Returns the handle (owned by the dispatcher); null for an empty name or callback.
  EventListenerCustom* addCustomEventListener(const std::string& eventName, EventListenerCustom::Callback callback,
                                              const Object* owner = nullptr, int priority = 0);
  // Registers a listener made by `EventListenerCustom::create`.
  bool addEventListener(EventListenerCustom* listener, const Object* owner = nullptr, int priority = 0);

  void removeEventListener(EventListenerCustom* listener);
  // Removes the listener of that registration if the dispatcher still holds
  // it. The pointer is only compared, never followed, so a holder that keeps
  // no reference may pass one whose listener was removed and freed since.
  void removeEventListener(const EventListenerCustom* listener, unsigned long long registration);
  void removeCustomEventListeners(const std::string& eventName);
  void removeEventListenersForOwner(const Object* owner);
  void removeAllEventListeners();

  void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
  void dispatchEvent(CustomEvent* event);

  size_t getListenerCount(const std::string& eventName) const;

 private:
  using ListenerList = std::vector<RefPtr<EventListenerCustom>>;

  void insert(ListenerList& list, EventListenerCustom* listener);
  void unregister(EventListenerCustom* listener);
  void commitPending();

  std::map<std::string, ListenerList> listeners_;
  ListenerList pending_;  // added while dispatching
  int dispatchDepth_ = 0;
  bool needsCompaction_ = false;
  unsigned long long nextSequence_ = 0;
};

}  // namespace engine
