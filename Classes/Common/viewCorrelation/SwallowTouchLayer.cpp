/*
 * Takes touches through a swallowing listener whose answer is the enable flag, read at each touch.
 * `init` registers the listener and `onExit` removes it, since its callback holds `this`.
 */
#include "Common/viewCorrelation/SwallowTouchLayer.h"

#include "engine/touch/TouchDispatcher.h"

SwallowTouchLayer* SwallowTouchLayer::create() { return engine::createAutoreleased<SwallowTouchLayer>(); }

bool SwallowTouchLayer::init() {
  if (!Layer::init()) return false;
  listener_ = engine::TouchListener::create();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](engine::Touch*, engine::TouchEvent*) { return enable_; };
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener_.get(), this);
  return true;
}

void SwallowTouchLayer::onExit() {
  if (listener_) {
    engine::TouchDispatcher::getInstance().removeListener(listener_.get());
    listener_ = nullptr;
  }
  Layer::onExit();
}
