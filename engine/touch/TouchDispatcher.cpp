/*
 * Routes each finger's events to the listeners that want them. touchBegan makes a Touch, files it
 * in active_ by id and offers it to the listeners in order; one that accepts gets it added to its
 * claimed_ list, and later phases go only to listeners holding such a claim. While deliver runs,
 * dispatching_ is above zero and a removed listener is only marked by registered_; compact erases
 * the marked entries once the outermost delivery is over.
 */
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Stays null until getInstance has run, so forgetNode can do its work without creating a
// dispatcher.
TouchDispatcher* existing = nullptr;

// Drawing order of the running scene: index of each node as the visit meets it.
void collectDrawOrder(const Node* node, std::map<const Node*, size_t>& order) {
  const std::vector<Node*>& children = node->getChildren();
  // Relies on the children being sorted by local z: those below 0 are numbered before the node,
  // the rest after it. For a node with childless children at z -1 and 2, the first child gets 0,
  // the node 1 and the second child 2.
  size_t index = 0;
  for (; index < children.size() && children[index]->getLocalZOrder() < 0; ++index) {
    collectDrawOrder(children[index], order);
  }
  order.emplace(node, order.size());
  for (; index < children.size(); ++index) collectDrawOrder(children[index], order);
}

}  // namespace

TouchDispatcher& TouchDispatcher::getInstance() {
  static TouchDispatcher dispatcher;
  existing = &dispatcher;
  return dispatcher;
}

void TouchDispatcher::addListenerWithSceneGraphPriority(TouchListener* listener, Node* node) {
  assert(listener && node);
  // A registered listener is left as it is, so it cannot be listed twice; to follow another node
  // it must be removed first.
  if (!listener || !node || listener->registered_) return;
  listener->node_ = node;
  listener->fixedPriority_ = 0;
  listener->registered_ = true;
  listener->order_ = nextOrder_++;
  listeners_.push_back(listener);
}

void TouchDispatcher::addListenerWithFixedPriority(TouchListener* listener, int priority) {
  assert(listener && priority != 0);
  if (!listener || priority == 0 || listener->registered_) return;
  listener->node_ = nullptr;
  listener->fixedPriority_ = priority;
  listener->registered_ = true;
  listener->order_ = nextOrder_++;
  listeners_.push_back(listener);
}

void TouchDispatcher::cancelClaims(TouchListener* listener) {
  // Keeps the listener alive if a callback drops the last other reference to it.
  RefPtr<TouchListener> keep(listener);
  std::vector<RefPtr<Touch>> claimed;
  // Swapped out before the callbacks run, so they can change claimed_ without upsetting this loop.
  claimed.swap(listener->claimed_);
  for (const RefPtr<Touch>& touch : claimed) {
    TouchEvent event(TouchEvent::Phase::Cancelled);
    if (listener->onTouchCancelled) listener->onTouchCancelled(touch.get(), &event);
  }
}

void TouchDispatcher::unregister(TouchListener* listener, bool cancelTouches) {
  if (!listener || !listener->registered_) return;
  // Cleared before the cancel callbacks, so one that removes the same listener again returns at
  // the check above.
  listener->registered_ = false;
  if (cancelTouches) {
    cancelClaims(listener);
  } else {
    listener->claimed_.clear();
  }
  listener->node_ = nullptr;
  compact();
}

void TouchDispatcher::removeListener(TouchListener* listener) { unregister(listener, true); }

void TouchDispatcher::removeListenersForNode(const Node* node) {
  for (TouchListener* listener : listenersInOrder()) {
    if (listener->node_ == node) unregister(listener, true);
  }
  // Listeners of off-stage nodes are not in the order; catch them too.
  std::vector<TouchListener*> rest;
  for (const RefPtr<TouchListener>& listener : listeners_) {
    if (listener->registered_ && listener->node_ == node) rest.push_back(listener.get());
  }
  for (TouchListener* listener : rest) unregister(listener, true);
}

void TouchDispatcher::forgetNode(const Node* node) {
  if (!existing) return;
  for (const RefPtr<TouchListener>& listener : existing->listeners_) {
    if (listener->registered_ && listener->node_ == node) {
      listener->registered_ = false;
      listener->claimed_.clear();
      // During a dispatch the entry stays in the list after this call, and would otherwise keep
      // pointing at a destroyed node.
      listener->node_ = nullptr;
    }
  }
  existing->compact();
}

void TouchDispatcher::removeAllListeners() {
  for (const RefPtr<TouchListener>& listener : listeners_) {
    listener->registered_ = false;
    listener->claimed_.clear();
    listener->node_ = nullptr;
  }
  compact();
  active_.clear();
}

size_t TouchDispatcher::listenerCount() const {
  size_t count = 0;
  // Removed entries may still be in the list during a dispatch, so the flag is counted rather than
  // the list's size.
  for (const RefPtr<TouchListener>& listener : listeners_) count += listener->registered_ ? 1 : 0;
  return count;
}

void TouchDispatcher::compact() {
  if (dispatching_ > 0) return;  // removed entries are skipped until the dispatch ends
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [](const RefPtr<TouchListener>& listener) { return !listener->registered_; }),
                   listeners_.end());
}

std::vector<TouchListener*> TouchDispatcher::listenersInOrder() const {
  std::map<const Node*, size_t> drawOrder;
  if (Scene* scene = Director::getInstance()->getRunningScene()) collectDrawOrder(scene, drawOrder);

  struct Entry {
    TouchListener* listener;
    int group;            // 0 negative fixed, 1 scene graph, 2 positive fixed
    float globalZ;
    size_t drawIndex;
  };
  std::vector<Entry> entries;
  for (const RefPtr<TouchListener>& listener : listeners_) {
    if (!listener->registered_) continue;
    if (listener->node_) {
      const auto found = drawOrder.find(listener->node_);
      // A node outside the running scene has no drawing index, and without a running scene no node
      // has one.
      if (found == drawOrder.end() || !listener->node_->isRunning()) continue;
      entries.push_back({listener.get(), 1, listener->node_->getGlobalZOrder(), found->second});
    } else {
      entries.push_back({listener.get(), listener->fixedPriority_ < 0 ? 0 : 2, 0.0f, 0});
    }
  }
  // Fixed priority -5, fixed -1, a node with global z 1, a node with global z 0 and fixed 2 come
  // out in just that order. Among nodes of equal global z the one drawn later is asked first; full
  // ties go to the listener registered earlier.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.group != 1) {
      if (a.listener->fixedPriority_ != b.listener->fixedPriority_) {
        return a.listener->fixedPriority_ < b.listener->fixedPriority_;
      }
      return a.listener->order_ < b.listener->order_;
    }
    if (a.globalZ != b.globalZ) return a.globalZ > b.globalZ;  // higher global z is drawn later: asked first
    if (a.drawIndex != b.drawIndex) return a.drawIndex > b.drawIndex;
    return a.listener->order_ < b.listener->order_;
  });
  std::vector<TouchListener*> ordered;
  ordered.reserve(entries.size());
  for (const Entry& entry : entries) ordered.push_back(entry.listener);
  return ordered;
}

void TouchDispatcher::deliver(Touch* touch, TouchEvent::Phase phase) {
  // Callbacks may take the touch out of active_, for example through removeAllListeners, so it is
  // held here until the delivery ends.
  RefPtr<Touch> keepTouch(touch);
  ++dispatching_;
  // The list is complete before the first callback, so a listener added by a callback is not asked
  // about this event.
  std::vector<RefPtr<TouchListener>> ordered;
  if (phase == TouchEvent::Phase::Began) {
    for (TouchListener* listener : listenersInOrder()) ordered.push_back(listener);
  } else {
    // Every listener holding the touch, in priority order; holders whose node
    // left the stage (not in the order) come last and are cancelled.
    std::vector<TouchListener*> inOrder = listenersInOrder();
    for (const RefPtr<TouchListener>& listener : listeners_) {
      if (listener->claims(touch) && std::find(inOrder.begin(), inOrder.end(), listener.get()) == inOrder.end()) {
        inOrder.push_back(listener.get());
      }
    }
    for (TouchListener* listener : inOrder) {
      if (listener->claims(touch)) ordered.push_back(listener);
    }
  }

  for (const RefPtr<TouchListener>& listener : ordered) {
    if (!listener->registered_) continue;  // removed by an earlier callback
    TouchEvent event(phase);
    if (phase == TouchEvent::Phase::Began) {
      if (!listener->enabled_ || !listener->onTouchBegan) continue;
      if (!listener->onTouchBegan(touch, &event)) {
        if (event.isStopped()) break;
        continue;
      }
      // The callback may have removed its own listener, which must not then be left holding a
      // claim.
      if (listener->registered_) listener->claimed_.push_back(touch);
      // Accepting ends the search only when the listener swallows or the event was stopped;
      // otherwise several listeners can claim the same touch.
      if (listener->swallow_ || event.isStopped()) break;
      continue;
    }
    // Checked again at its turn, because an earlier callback may have ended this claim.
    if (!listener->claims(touch)) continue;
    const bool offStage = listener->node_ && !listener->node_->isRunning();
    const bool release = phase != TouchEvent::Phase::Moved;
    // A move or an end also becomes a cancel here when the node is off stage or the listener is
    // disabled. The claim goes before the callback, so the listener hears of the cancel once.
    if (offStage || !listener->enabled_ || phase == TouchEvent::Phase::Cancelled) {
      auto& claimed = listener->claimed_;
      claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end());
      TouchEvent cancel(TouchEvent::Phase::Cancelled);
      if (listener->onTouchCancelled) listener->onTouchCancelled(touch, &cancel);
      if (cancel.isStopped()) break;
      continue;
    }
    // An ended touch loses its claim before onTouchEnded runs, so a listener that removes itself
    // there is not also sent a cancel for it.
    if (release) {
      auto& claimed = listener->claimed_;
      claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end());
    }
    const TouchListener::Callback& callback =
        phase == TouchEvent::Phase::Moved ? listener->onTouchMoved : listener->onTouchEnded;
    if (callback) callback(touch, &event);
    if (event.isStopped()) break;
  }
  // A count rather than a flag, because a callback may start another delivery; compact erases
  // nothing until the outermost one brings it back to 0.
  --dispatching_;
  compact();
}

void TouchDispatcher::touchBegan(int id, const Vec2& location) {
  if (active_.count(id) != 0) {
    IV_LOGW("TouchDispatcher", "touch %d began twice; the first is cancelled", id);
    // Listeners holding the old touch get their cancel before its entry in active_ is replaced.
    touchCancelled(id);
  }
  Touch* touch = Touch::create(id, location);
  if (!touch) return;
  active_[id] = touch;
  deliver(touch, TouchEvent::Phase::Began);
}

void TouchDispatcher::touchMoved(int id, const Vec2& location) {
  const auto found = active_.find(id);
  if (found == active_.end()) return;
  RefPtr<Touch> touch = found->second;
  touch->moveTo(location);
  deliver(touch.get(), TouchEvent::Phase::Moved);
}

void TouchDispatcher::touchEnded(int id, const Vec2& location) {
  const auto found = active_.find(id);
  if (found == active_.end()) return;
  RefPtr<Touch> touch = found->second;
  // Erased before the delivery, so a callback that begins a touch with the same id starts a new
  // one instead of cancelling this one.
  active_.erase(found);
  // Moving to the same point would wipe out the last delta. After a move from x 10 to 14, lifting
  // at 14 still leaves a delta of 4 for onTouchEnded.
  if (!(touch->getLocation() == location)) touch->moveTo(location);
  deliver(touch.get(), TouchEvent::Phase::Ended);
}

void TouchDispatcher::touchCancelled(int id) {
  const auto found = active_.find(id);
  if (found == active_.end()) return;
  RefPtr<Touch> touch = found->second;
  active_.erase(found);
  deliver(touch.get(), TouchEvent::Phase::Cancelled);
}

void TouchDispatcher::cancelAllTouches() {
  std::vector<int> down;
  // The ids are copied because touchCancelled erases from active_. An id that a callback has
  // already ended is ignored when its turn comes.
  for (const auto& entry : active_) down.push_back(entry.first);
  for (const int id : down) touchCancelled(id);
}

void TouchDispatcher::tap(const Vec2& location, int id) {
  touchBegan(id, location);
  touchEnded(id, location);
}

void TouchDispatcher::drag(const Vec2& from, const Vec2& to, int steps, int id) {
  touchBegan(id, from);
  // Zero or fewer steps become one, which also avoids dividing by zero. From x 0 to 100 in 4
  // steps, the moves land on 25, 50, 75 and 100.
  const int count = steps > 0 ? steps : 1;
  for (int step = 1; step <= count; ++step) {
    const float t = static_cast<float>(step) / static_cast<float>(count);
    touchMoved(id, from + (to - from) * t);
  }
  touchEnded(id, to);
}

}  // namespace engine
