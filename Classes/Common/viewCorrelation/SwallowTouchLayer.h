#pragma once
// The layer over a panel that takes every touch reaching it while it is
// enabled (during a slide), wherever the touch lands, so nothing below it can
// be touched. Its listener is registered when it is made and removed when it
// leaves the stage.
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/touch/TouchListener.h"

class SwallowTouchLayer : public engine::Layer {
 public:
  static SwallowTouchLayer* create();
  bool init() override;
  void onExit() override;

  virtual bool getEnable() const { return enable_; }
  virtual void setEnable(bool enable) { enable_ = enable; }

 private:
  bool enable_ = false;
  engine::RefPtr<engine::TouchListener> listener_;
};
