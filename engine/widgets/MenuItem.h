#pragma once
// One item of a Menu: enabled and selected (pressed) flags and the tap
// callback. The menu calls `selected` when a finger goes down on the item (or
// slides onto it), `unselected` when it leaves or lifts, and `activate` for a
// tap; subclasses replace these three to animate presses.
#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(MenuItem* item)>;

  static MenuItem* create(Callback callback = nullptr);

  // Runs the tap callback when the item is enabled.
  virtual void activate();
  virtual void selected();
  virtual void unselected();
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  bool isSelected() const { return selected_; }
  void setCallback(Callback callback) { callback_ = std::move(callback); }
  // The item's rectangle in its parent's space.
  Rect rect() const;

  bool init() override { return initWithCallback(nullptr); }
  bool initWithCallback(Callback callback);

 protected:
  bool selected_ = false;

 private:
  Callback callback_;
  bool enabled_ = true;
};

}  // namespace engine
