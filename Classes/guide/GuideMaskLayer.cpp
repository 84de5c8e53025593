/*
 * Turns the touches that begin on the mask into raw handler calls, a touch callback and clicks.
 * The listener forwards each event here: onTouchBegan decides whether the touch is claimed, and
 * only a claimed touch reaches the later handlers. They share moved_, cleared at the start, set by
 * leaving the rectangle or by a jump, and read at the end to tell a click from a drag.
 */
#include "guide/GuideMaskLayer.h"

#include <cmath>

#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchListener.h"
#include "network/SoundManager.h"

namespace {
// A node's own flag says nothing of its parents, so the whole chain is walked; a mask under a
// hidden parent must not claim touches.
bool shownWithAncestors(const engine::Node* node) {
  for (const engine::Node* walk = node; walk; walk = walk->getParent()) {
    if (!walk->isVisible()) return false;
  }
  return true;
}
}  // namespace

GuideMaskLayer* GuideMaskLayer::create() { return engine::createAutoreleased<GuideMaskLayer>(); }

GuideMaskLayer::GuideMaskLayer() { setSwallowTouches(false); }

GuideMaskLayer::~GuideMaskLayer() {
  // The listener's handlers capture this, so it has to leave the dispatcher before the object is
  // gone.
  if (listener_) engine::TouchDispatcher::getInstance().removeListener(listener_.get());
}

void GuideMaskLayer::setSwallowTouches(bool swallow) {
  if (listener_) {
    engine::TouchDispatcher::getInstance().removeListener(listener_.get());
    listener_ = nullptr;
  }
  // Order matters to callers: building the listener first and then switching touches off keeps it
  // ready for later, while the reverse order leaves none to switch on.
  if (!layerTouchEnabled_) return;
  listener_ = engine::TouchListener::create();
  listener_->setSwallowTouches(swallow);
  listener_->onTouchBegan = [this](engine::Touch* t, engine::TouchEvent* e) { return onTouchBegan(t, e); };
  listener_->onTouchMoved = [this](engine::Touch* t, engine::TouchEvent* e) { onTouchMoved(t, e); };
  listener_->onTouchEnded = [this](engine::Touch* t, engine::TouchEvent* e) { onTouchEnded(t, e); };
  listener_->onTouchCancelled = [this](engine::Touch* t, engine::TouchEvent* e) { onTouchCancelled(t, e); };
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener_.get(), this);
}

bool GuideMaskLayer::isTouchInside(const engine::Touch* touch) const {
  if (!touch || !getParent()) return false;
  // The bounding box is in the parent's coordinates, so the point is converted to that space and
  // not to the mask's own.
  const engine::Vec2 point = getParent()->convertToNodeSpace(touch->getLocation());
  return getBoundingBox().containsPoint(point);
}

bool GuideMaskLayer::onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) {
  if (!shownWithAncestors(this) || !layerTouchEnabled_ || !isTouchInside(touch)) return false;
  if (began_) began_(touch, event);
  moved_ = false;
  return true;
}

void GuideMaskLayer::onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) {
  if (movedFun_) movedFun_(touch, event);
  if (!isTouchInside(touch)) {
    moved_ = true;
  } else {
    const engine::Vec2 step = touch->getLocation() - touch->getPreviousLocation();
    // The distance is taken between two successive events, not from the start: a step of (6, 8) is
    // exactly 10 and still a click, (8, 8) is about 11.3 and is not. A slow drag inside the
    // rectangle therefore stays a click.
    if (std::sqrt(step.x * step.x + step.y * step.y) > kClickJump) moved_ = true;
  }
}

void GuideMaskLayer::onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) {
  if (ended_) ended_(touch, event);
  if (isTouchInside(touch)) {
    const engine::Vec2 location = touch->getLocation();
    if (touchCallback_) touchCallback_(location);
    if (!moved_) {
      if (playSound_) {
        SoundManager::instance(true)->playSystemSound(SoundManager::kChoiceName, kSoundTypeSystemPick, 0, false);
      }
      if (clickCallback_) clickCallback_(location);
    }
  }
  moved_ = false;
}

void GuideMaskLayer::onTouchCancelled(engine::Touch*, engine::TouchEvent*) { moved_ = false; }
