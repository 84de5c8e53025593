#pragma once
// A full-screen popup of view id `ViewId` that counts the touches reaching it,
// for tests of what lies above it and what lets touches through.
#include "engine/base/RefPtr.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchListener.h"
#include "ui/Panels/hallUI/CodeMadeScreen.h"

template <int ViewId>
class TouchCountingScreen : public CodeMadeScreen<TouchCountingScreen<ViewId>, ViewId> {
  using Base = CodeMadeScreen<TouchCountingScreen<ViewId>, ViewId>;

 public:
  bool init() override {
    if (!Base::init()) return false;
    listener_ = engine::TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](engine::Touch*, engine::TouchEvent*) {
      ++touches;
      return true;
    };
    engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener_.get(), this);
    return true;
  }
  void onExit() override {
    engine::TouchDispatcher::getInstance().removeListener(listener_.get());
    Base::onExit();
  }
  int touches = 0;

 private:
  engine::RefPtr<engine::TouchListener> listener_;
};
