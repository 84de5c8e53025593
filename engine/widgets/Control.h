#pragma once
// The base of touchable widgets (buttons, sliders): a state (normal,
// highlighted, disabled, selected) and handlers registered per control event.
// Events and states carry the numbers game code and layout files use:
//   states  normal 1, highlighted 2, disabled 4, selected 8;
//   events  touch down 1, drag inside 2, drag outside 4, drag enter 8,
//           drag exit 16, touch up inside 32, touch up outside 64,
//           cancel 128, value changed 256.
// While on the stage a control takes touches through a swallowing listener at
// scene-graph priority; subclasses override the four touch handlers.
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/touch/TouchListener.h"

namespace engine {

class Control : public Layer {
 public:
  enum State : int { kStateNormal = 1, kStateHighlighted = 2, kStateDisabled = 4, kStateSelected = 8 };
  enum EventType : int {
    kEventTouchDown = 1,
    kEventDragInside = 2,
    kEventDragOutside = 4,
    kEventDragEnter = 8,
    kEventDragExit = 16,
    kEventTouchUpInside = 32,
    kEventTouchUpOutside = 64,
    kEventTouchCancel = 128,
    kEventValueChanged = 256,
  };
  // The handler receives the control and the single event that fired.
  using Handler = std::function<void(Object* sender, int controlEvent)>;

  static Control* create();

  // `target` identifies the registration for removal; it is not retained.
  void addTargetWithActionForControlEvents(Object* target, Handler handler, int controlEvents);
  // Removes the target's handlers for those events (every target's when null).
  void removeTargetWithActionForControlEvents(Object* target, int controlEvents);
  // Calls the handlers of each event in the mask, lowest event first, in the
  // order they were added.
  void sendActionsForControlEvents(int controlEvents);
  size_t handlerCount(int controlEvent) const;

  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  virtual void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  virtual void setHighlighted(bool highlighted);
  bool isHighlighted() const { return highlighted_; }
  // The current state: disabled, else selected, else highlighted, else normal.
  int getState() const;

  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  // True when every ancestor is visible.
  bool hasVisibleParents() const;
  // The touch in this control's space.
  Vec2 getTouchLocation(Touch* touch) const;
  // True when the touch lies in the control's bounding box.
  virtual bool isTouchInside(Touch* touch) const;

  bool onTouchBegan(Touch* touch, TouchEvent* event) override;
  void onTouchMoved(Touch* touch, TouchEvent* event) override;
  void onTouchEnded(Touch* touch, TouchEvent* event) override;
  void onTouchCancelled(Touch* touch, TouchEvent* event) override;

  // Lays the control's children out for its state.
  virtual void needsLayout() {}

  void onEnter() override;
  void onExit() override;
  bool init() override;

 private:
  struct Registration {
    Object* target;
    int controlEvent;
    Handler handler;
  };
  void registerListener();

  std::vector<Registration> registrations_;
  RefPtr<TouchListener> listener_;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool touchEnabled_ = true;
};

}  // namespace engine
