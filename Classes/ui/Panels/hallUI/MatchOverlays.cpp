#include "ui/Panels/hallUI/MatchOverlays.h"

#include "engine/touch/TouchDispatcher.h"

namespace {

template <class Overlay>
Overlay* made(Overlay* overlay) {
  if (!overlay->init()) {
    delete overlay;
    return nullptr;
  }
  overlay->autorelease();
  return overlay;
}

}  // namespace

bool MatchOverlay::init() {
  if (!BaseView::init()) return false;
  setContentSize(size_);
  listener_ = engine::TouchListener::create();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](engine::Touch* touch, engine::TouchEvent*) {
    if (!isVisible() || !isTouchInside(touch)) return false;
    ++touchesTaken_;
    return true;
  };
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener_.get(), this);
  return true;
}

void MatchOverlay::onExit() {
  if (listener_) {
    engine::TouchDispatcher::getInstance().removeListener(listener_.get());
    listener_ = nullptr;
  }
  BaseView::onExit();
}

HallDriftMatchingUI* HallDriftMatchingUI::showUI() { return made(new HallDriftMatchingUI()); }
