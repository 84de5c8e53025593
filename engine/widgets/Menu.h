#pragma once
// A layer of menu items that tracks one touch at a time. A touch that lands
// on an enabled, visible item selects it and is taken (swallowed); sliding
// onto another item moves the selection; lifting the finger unselects the
// item and activates it; a cancelled touch only unselects. The topmost item
// (the last child) wins where items overlap. The menu's own content size is
// zero (callers may set one). Subclasses may replace the hit
// test and the four touch handlers and reach the tracking state.
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/touch/TouchListener.h"
#include "engine/widgets/MenuItem.h"

namespace engine {

class Menu : public Layer {
 public:
  enum class State { Waiting, TrackingTouch };

  static Menu* create();
  static Menu* createWithArray(const std::vector<MenuItem*>& items);

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  State getState() const { return state_; }
  MenuItem* getSelectedItem() const { return selectedItem_.get(); }
  void setSwallowTouches(bool swallow);
  TouchListener* getTouchListener() const { return listener_.get(); }

  bool onTouchBegan(Touch* touch, TouchEvent* event) override;
  void onTouchMoved(Touch* touch, TouchEvent* event) override;
  void onTouchEnded(Touch* touch, TouchEvent* event) override;
  void onTouchCancelled(Touch* touch, TouchEvent* event) override;

  void onEnter() override;
  void onExit() override;
  bool init() override;
  // Items join as children with z-order equal to their index.
  virtual bool initWithArray(const std::vector<MenuItem*>& items);

 protected:
  // The enabled, visible item under the touch, last child first; null for none.
  virtual MenuItem* getItemForTouch(Touch* touch);
  void setState(State state) { state_ = state; }
  void setSelectedItem(MenuItem* item) { selectedItem_ = item; }

 private:
  void registerListener();

  RefPtr<TouchListener> listener_;
  RefPtr<MenuItem> selectedItem_;
  State state_ = State::Waiting;
  bool enabled_ = true;
  bool swallow_ = true;
};

}  // namespace engine
