/*
 * Keeps listeners by event name, sorted by priority, and calls them synchronously when an event of
 * that name is dispatched. Callbacks may add or remove listeners and dispatch further events, so
 * the lists stay fixed while a dispatch runs. Additions are queued and removals only flagged, and
 * both are carried out when the outermost dispatch ends, or at once when none is running.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>

#include "engine/events/CustomEvent.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;

// Clears the registered flag on listeners that others still hold; with the flag set they would be
// refused by a later add.
EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             EventListenerCustom::Callback callback,
                                                             const Object* owner, int priority) {
  EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
  if (!listener || !addEventListener(listener, owner, priority)) return nullptr;
  return listener;
}

bool EventDispatcher::addEventListener(EventListenerCustom* listener, const Object* owner, int priority) {
  // Owner, priority and sequence are stored in the listener itself, so a second registration would
  // overwrite those of the first.
  if (!listener || listener->registered_) return false;
  listener->owner_ = owner;
  listener->priority_ = priority;
  // The rising number orders listeners of equal priority by age and tells one registration of a
  // listener from a later one.
  listener->sequence_ = nextSequence_++;
  listener->registered_ = true;
  if (dispatchDepth_ > 0) {
    pending_.emplace_back(listener);
  } else {
    insert(listeners_[listener->eventName_], listener);
  }
  return true;
}

void EventDispatcher::insert(ListenerList& list, EventListenerCustom* listener) {
  // Lower priorities come first, and equals keep the order of registration: in a list of
  // priorities -1, 0, 5, a new listener of priority 0 lands just before the 5.
  const auto position = std::upper_bound(list.begin(), list.end(), listener,
                                         [](const EventListenerCustom* a, const RefPtr<EventListenerCustom>& b) {
                                           return a->priority_ != b->priority_ ? a->priority_ < b->priority_
                                                                               : a->sequence_ < b->sequence_;
                                         });
  list.emplace(position, listener);
}

void EventDispatcher::unregister(EventListenerCustom* listener) {
  if (!listener || !listener->registered_) return;
  // The list keeps its reference for now, so a listener may remove itself from within its own
  // callback.
  listener->registered_ = false;
  needsCompaction_ = true;
}

void EventDispatcher::removeEventListener(EventListenerCustom* listener) {
  unregister(listener);
  commitPending();
}

void EventDispatcher::removeEventListener(const EventListenerCustom* listener, unsigned long long registration) {
  const auto matches = [&](const RefPtr<EventListenerCustom>& held) {
    // The pointer is only compared until a held listener matches, so it may be stale. The sequence
    // rules out a new listener at the same address or a later registration of the same one.
    return held.get() == listener && held->sequence_ == registration;
  };
  for (const auto& [name, list] : listeners_) {
    const auto found = std::find_if(list.begin(), list.end(), matches);
    if (found != list.end()) {
      // Removal may erase this list and its map entry, so the loop must be left right after it.
      removeEventListener(found->get());
      return;
    }
  }
  const auto found = std::find_if(pending_.begin(), pending_.end(), matches);
  if (found != pending_.end()) removeEventListener(found->get());
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
  const auto found = listeners_.find(eventName);
  if (found != listeners_.end()) {
    for (const auto& listener : found->second) unregister(listener.get());
  }
  for (const auto& listener : pending_) {
    if (listener->eventName_ == eventName) unregister(listener.get());
  }
  // Runs after both loops because it erases from the containers they walk.
  commitPending();
}

void EventDispatcher::removeEventListenersForOwner(const Object* owner) {
  // Without this check, null would match every listener that was registered without an owner.
  if (!owner) return;
  for (const auto& [name, list] : listeners_) {
    for (const auto& listener : list) {
      if (listener->owner_ == owner) unregister(listener.get());
    }
  }
  for (const auto& listener : pending_) {
    if (listener->owner_ == owner) unregister(listener.get());
  }
  commitPending();
}

void EventDispatcher::removeAllEventListeners() {
  for (const auto& [name, list] : listeners_) {
    for (const auto& listener : list) unregister(listener.get());
  }
  for (const auto& listener : pending_) unregister(listener.get());
  commitPending();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
  // The event lives on the stack, so a callback must not keep its pointer after returning.
  CustomEvent event(eventName, userData);
  dispatchEvent(&event);
}

void EventDispatcher::dispatchEvent(CustomEvent* event) {
  if (!event) return;
  const auto found = listeners_.find(event->getEventName());
  if (found == listeners_.end()) return;
  // The list does not change shape while any dispatch runs: additions wait in
  // `pending_` and removals only clear the registered flag.
  const ListenerList& list = found->second;
  ++dispatchDepth_;
  for (size_t i = 0; i < list.size() && !event->isStopped(); ++i) {
    EventListenerCustom* listener = list[i].get();
    // A listener removed by an earlier callback of this same dispatch is skipped, not called one
    // last time.
    if (!listener->registered_) continue;
    listener->callback_(event);
  }
  --dispatchDepth_;
  commitPending();
}

void EventDispatcher::commitPending() {
  // With one dispatch nested in another, the inner one leaves the depth at 1 and stops here; the
  // outer one brings it to 0 and does the work.
  if (dispatchDepth_ > 0) return;
  if (needsCompaction_) {
    needsCompaction_ = false;
    for (auto it = listeners_.begin(); it != listeners_.end();) {
      ListenerList& list = it->second;
      list.erase(std::remove_if(list.begin(), list.end(),
                                [](const RefPtr<EventListenerCustom>& listener) { return !listener->registered_; }),
                 list.end());
      // Names without listeners are dropped from the map; erase returns the next entry, as the
      // erased iterator can no longer be advanced.
      it = list.empty() ? listeners_.erase(it) : std::next(it);
    }
  }
  if (pending_.empty()) return;
  ListenerList added;
  // Empties the queue before inserting. A listener that was removed while it waited has its flag
  // cleared and is dropped with the local list.
  added.swap(pending_);
  for (const auto& listener : added) {
    if (listener->registered_) insert(listeners_[listener->eventName_], listener.get());
  }
}

// Counts flags instead of list sizes, so the answer is right during a dispatch too: three listed
// with one removed, plus one waiting, gives 3.
size_t EventDispatcher::getListenerCount(const std::string& eventName) const {
  size_t count = 0;
  const auto found = listeners_.find(eventName);
  if (found != listeners_.end()) {
    count += static_cast<size_t>(std::count_if(found->second.begin(), found->second.end(),
                                               [](const RefPtr<EventListenerCustom>& l) { return l->registered_; }));
  }
  for (const auto& listener : pending_) {
    if (listener->registered_ && listener->eventName_ == eventName) ++count;
  }
  return count;
}

}  // namespace engine
