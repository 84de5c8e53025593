/*
 * Turns one touch listener's events into the press zoom, the click sound and two callbacks. A
 * touch taken in onTouchBegan clears moved_, later moves can set it, and onTouchEnded reads it to
 * tell a click from a drag. The same hit test serves the start, the moves and the release.
 */
#include "Common/component/EffectsLayer.h"

#include <cmath>

#include "Common/UiSounds.h"
#include "Common/component/PressZoom.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "foundation/NodeHelpers.h"

EffectsLayer::EffectsLayer() { registerListener(false); }

EffectsLayer::~EffectsLayer() {
  clickCallback_ = nullptr;
  touchCallback_ = nullptr;
  // The listener's lambdas capture a bare `this`, so the dispatcher must let go of the listener
  // before the layer is gone.
  removeListener();
  touchArea_ = nullptr;
}

EffectsLayer* EffectsLayer::create() { return engine::createAutoreleased<EffectsLayer>(); }

bool EffectsLayer::init() { return engine::Node::init(); }

void EffectsLayer::registerListener(bool swallow) {
  listener_ = engine::TouchListener::create();
  listener_->setSwallowTouches(swallow);
  listener_->onTouchBegan = [this](engine::Touch* touch, engine::TouchEvent* event) {
    return onTouchBegan(touch, event);
  };
  listener_->onTouchMoved = [this](engine::Touch* touch, engine::TouchEvent* event) { onTouchMoved(touch, event); };
  listener_->onTouchEnded = [this](engine::Touch* touch, engine::TouchEvent* event) { onTouchEnded(touch, event); };
  listener_->onTouchCancelled = [this](engine::Touch* touch, engine::TouchEvent* event) {
    onTouchCancelled(touch, event);
  };
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener_.get(), this);
}

void EffectsLayer::removeListener() {
  if (!listener_) return;
  engine::TouchDispatcher::getInstance().removeListener(listener_.get());
  listener_ = nullptr;
}

void EffectsLayer::setSwallowTouches(bool swallow) {
  removeListener();
  if (layerTouchEnabled_) registerListener(swallow);
}

void EffectsLayer::setTouchArea(engine::Node* area) {
  // The node is not retained, so its owner must keep it alive while the layer can be touched.
  if (area) touchArea_ = area;
}

bool EffectsLayer::isTouchInside(engine::Touch* touch) const {
  if (!touch || !getParent()) return false;
  // A bounding box is given in the space of the node's parent, so the touch is converted to the
  // space of this layer's parent. A touch area has to share that space, as a sibling does.
  const engine::Vec2 point = getParent()->convertToNodeSpace(touch->getLocation());
  const engine::Node* area = touchArea_ ? touchArea_ : this;
  return area->getBoundingBox().containsPoint(point);
}

void EffectsLayer::setScale(bool pressed) {
  // Stopped even with zooming off, so a running press or bounce does not go on after the flag
  // changes.
  PressZoom::stop(this);
  if (!zoomOnTouchDown_) return;
  if (pressed) {
    PressZoom::press(this, kPressedScale);
  } else {
    PressZoom::bounce(this);
  }
}

void EffectsLayer::setSoundConfig(std::string name, int type) {
  soundName_ = std::move(name);
  soundType_ = type;
}

bool EffectsLayer::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  if (!isRealyVisible(this) || !layerTouchEnabled_ || !isTouchInside(touch)) return false;
  moved_ = false;
  setScale(true);
  return true;
}

void EffectsLayer::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  if (!isTouchInside(touch)) {
    // Sliding out spoils the click for good: coming back inside does not clear the flag.
    moved_ = true;
    return;
  }
  // Measures one event's step, not the whole path. A step of (6, 8) is exactly 10 long and still a
  // click; (8, 8) is about 11.3 and is not.
  const engine::Vec2 step = touch->getLocation() - touch->getPreviousLocation();
  if (std::sqrt(step.x * step.x + step.y * step.y) > kClickSlop) moved_ = true;
}

void EffectsLayer::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  setScale(false);
  if (isTouchInside(touch)) {
    // A callback may drop the last reference to the layer (a screen closing).
    engine::RefPtr<EffectsLayer> keep(this);
    if (touchCallback_) touchCallback_(this);
    if (!moved_) {
      if (playSound_) UiSounds::current().playSystemSound(soundName_, soundType_);
      if (clickCallback_) clickCallback_(this);
    }
  }
  moved_ = false;
}

void EffectsLayer::onTouchCancelled(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) {
  moved_ = false;
  setScale(false);
}
