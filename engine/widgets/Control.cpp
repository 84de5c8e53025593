/*
 * Keeps a flat list of handlers, each entry bound to a single event bit, and fires them from an
 * event mask. Touches arrive through a listener that exists only while the control is both running
 * and touch-enabled; its callbacks forward to the virtual touch handlers, where a subclass changes
 * the state flags and sends events. Each state setter stores its flag and then calls the virtual
 * layout hook, so a subclass can redraw from the combined state.
 */
#include "engine/widgets/Control.h"

#include "engine/touch/TouchDispatcher.h"

namespace engine {

Control* Control::create() { return createAutoreleased<Control>(); }

bool Control::init() {
  if (!Layer::init()) return false;
  setContentSize(Size());
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void Control::addTargetWithActionForControlEvents(Object* target, Handler handler, int controlEvents) {
  if (!handler) return;
  // A mask is split into one entry per bit, so 96 (32 + 64) stores two, and later removing 32
  // leaves the entry for 64 in place. Adding the same handler twice makes it run twice.
  for (int bit = 0; bit < 31; ++bit) {
    const int event = 1 << bit;
    if (controlEvents & event) registrations_.push_back({target, event, handler});
  }
}

void Control::removeTargetWithActionForControlEvents(Object* target, int controlEvents) {
  std::vector<Registration> kept;
  for (Registration& registration : registrations_) {
    const bool matches = (registration.controlEvent & controlEvents) && (!target || registration.target == target);
    if (!matches) kept.push_back(std::move(registration));
  }
  registrations_.swap(kept);
}

void Control::sendActionsForControlEvents(int controlEvents) {
  // A handler may drop the last outside reference to this control; the extra one keeps the members
  // valid until the loop ends.
  RefPtr<Control> keep(this);
  for (int bit = 0; bit < 31; ++bit) {
    const int event = 1 << bit;
    if (!(controlEvents & event)) continue;
    // A handler may add or remove handlers: call those present now.
    std::vector<Handler> handlers;
    for (const Registration& registration : registrations_) {
      if (registration.controlEvent == event) handlers.push_back(registration.handler);
    }
    for (const Handler& handler : handlers) handler(this, event);
  }
}

size_t Control::handlerCount(int controlEvent) const {
  size_t count = 0;
  for (const Registration& registration : registrations_) count += registration.controlEvent == controlEvent ? 1 : 0;
  return count;
}

void Control::setEnabled(bool enabled) {
  enabled_ = enabled;
  needsLayout();
}

void Control::setSelected(bool selected) {
  selected_ = selected;
  needsLayout();
}

void Control::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  needsLayout();
}

int Control::getState() const {
  if (!enabled_) return kStateDisabled;
  if (selected_) return kStateSelected;
  if (highlighted_) return kStateHighlighted;
  return kStateNormal;
}

void Control::setTouchEnabled(bool enabled) {
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  // Off the stage only the flag changes; onEnter reads it and registers then.
  if (!isRunning()) return;
  if (enabled) {
    registerListener();
  } else if (listener_) {
    TouchDispatcher::getInstance().removeListener(listener_.get());
    listener_.reset();
  }
}

bool Control::hasVisibleParents() const {
  for (const Node* node = getParent(); node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

Vec2 Control::getTouchLocation(Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

bool Control::isTouchInside(Touch* touch) const {
  // The bounding box is in the parent's space, so the touch is converted there and not into the
  // control's own space.
  const Vec2 inParent = getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
  return getBoundingBox().containsPoint(inParent);
}

// Refusing the touch here means a plain control claims nothing, so the three empty handlers below
// stay idle until a subclass overrides this one.
bool Control::onTouchBegan(Touch* /*touch*/, TouchEvent* /*event*/) { return false; }
void Control::onTouchMoved(Touch* /*touch*/, TouchEvent* /*event*/) {}
void Control::onTouchEnded(Touch* /*touch*/, TouchEvent* /*event*/) {}
void Control::onTouchCancelled(Touch* /*touch*/, TouchEvent* /*event*/) {}

void Control::registerListener() {
  if (listener_) return;
  listener_ = TouchListener::create();
  listener_->setSwallowTouches(true);
  // The callbacks hold a bare pointer to this control, which is why onExit takes the listener out
  // of the dispatcher.
  listener_->onTouchBegan = [this](Touch* touch, TouchEvent* event) { return onTouchBegan(touch, event); };
  listener_->onTouchMoved = [this](Touch* touch, TouchEvent* event) { onTouchMoved(touch, event); };
  listener_->onTouchEnded = [this](Touch* touch, TouchEvent* event) { onTouchEnded(touch, event); };
  listener_->onTouchCancelled = [this](Touch* touch, TouchEvent* event) { onTouchCancelled(touch, event); };
  TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener_.get(), this);
}

void Control::onEnter() {
  Layer::onEnter();
  if (touchEnabled_) registerListener();
}

void Control::onExit() {
  if (listener_) {
    TouchDispatcher::getInstance().removeListener(listener_.get());
    listener_.reset();
  }
  Layer::onExit();
}

}  // namespace engine
