#pragma once
// A one-by-one touch listener. `onTouchBegan` answers whether the listener
// claims the touch; only a claimed touch reaches its moved, ended and
// cancelled callbacks. A swallowing listener that claims a touch keeps it from
// every listener after it. Registered with the TouchDispatcher.
#include <functional>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/RefPtr.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchEvent.h"

namespace engine {

class Node;

class TouchListener : public Object {
 public:
  using BeganCallback = std::function<bool(Touch*, TouchEvent*)>;
  using Callback = std::function<void(Touch*, TouchEvent*)>;

  static TouchListener* create();

  BeganCallback onTouchBegan;
  Callback onTouchMoved;
  Callback onTouchEnded;
  Callback onTouchCancelled;

  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }
  // A disabled listener gets no new touches; touches it holds are cancelled.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // Where it is registered: the node it follows (scene-graph priority) or its
  // fixed priority.
  Node* getNode() const { return node_; }
  int getFixedPriority() const { return fixedPriority_; }
  bool isRegistered() const { return registered_; }
  bool claims(const Touch* touch) const;

  bool init() { return true; }

 private:
  friend class TouchDispatcher;
  bool swallow_ = false;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;
  int fixedPriority_ = 0;
  unsigned long long order_ = 0;
  std::vector<RefPtr<Touch>> claimed_;
};

}  // namespace engine
