#pragma once
// Delivers touches to one-by-one listeners, one touch at a time.
//
// Order: listeners with a negative fixed priority (lowest first), then the
// listeners that follow nodes, topmost drawn node first (the reverse of the
// drawing order of the running scene: global z, then local z, then order of
// arrival), then listeners with a positive fixed priority. Listeners of nodes
// that are not on the running scene's stage are skipped; visibility is not
// checked here (widgets test it themselves).
//
// A touch that a listener claimed while its node was on stage is cancelled
// for it (onTouchCancelled) when the node has left the stage, when the
// listener is disabled, or when the listener is removed. Listeners may be
// added or removed from inside callbacks. Main thread only.
//
// Tests and the host feed touches through touchBegan/Moved/Ended/Cancelled
// (or the tap/drag helpers).
#include <map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/touch/TouchListener.h"

namespace engine {

class Node;

class TouchDispatcher {
 public:
  static TouchDispatcher& getInstance();

  // The listener is retained until removed (or its node is destroyed).
  void addListenerWithSceneGraphPriority(TouchListener* listener, Node* node);
  // `priority` must not be 0 (0 is the scene graph's place).
  void addListenerWithFixedPriority(TouchListener* listener, int priority);
  void removeListener(TouchListener* listener);
  // Removes every listener that follows `node` (touches they hold are cancelled).
  void removeListenersForNode(const Node* node);
  // For a node's destructor: drops its listeners without calling anything.
  static void forgetNode(const Node* node);
  void removeAllListeners();
  size_t listenerCount() const;

  // Input.
  void touchBegan(int id, const Vec2& location);
  void touchMoved(int id, const Vec2& location);
  void touchEnded(int id, const Vec2& location);
  void touchCancelled(int id);
  // Cancels every touch that is down (the app left the screen, or its
  // surface went): no touch stays held without an end to come.
  void cancelAllTouches();
  void tap(const Vec2& location, int id = 0);
  // Down at `from`, `steps` moves to `to`, up at `to`.
  void drag(const Vec2& from, const Vec2& to, int steps = 4, int id = 0);
  // Touches currently down.
  size_t activeTouchCount() const { return active_.size(); }

 private:
  TouchDispatcher() = default;
  std::vector<TouchListener*> listenersInOrder() const;
  void deliver(Touch* touch, TouchEvent::Phase phase);
  void cancelClaims(TouchListener* listener);
  void unregister(TouchListener* listener, bool cancelTouches);
  void compact();

  std::vector<RefPtr<TouchListener>> listeners_;
  std::map<int, RefPtr<Touch>> active_;
  unsigned long long nextOrder_ = 0;
  int dispatching_ = 0;
};

}  // namespace engine
