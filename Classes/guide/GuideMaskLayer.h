#pragma once
// The tutorials' invisible touch mask. It claims the touches that begin
// inside its rectangle (its bounding box in its parent) and, with swallowing
// on, keeps them from everything beneath; touches that begin outside pass to
// the game. Claimed touches go to the bound raw handlers; a touch that ends
// inside calls the touch callback, and a click (a touch that never left the
// rectangle nor jumped more than 10 points between two moves) also plays the
// click sound and calls the click callback.
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "guide/GuideElementBase.h"

namespace engine {
class TouchListener;
}

class GuideMaskLayer : public GuideElementBase {
 public:
  using TouchFun = std::function<void(engine::Touch*, engine::TouchEvent*)>;
  using PointFun = std::function<void(const engine::Vec2&)>;
  static constexpr float kClickJump = 10.0f;

  static GuideMaskLayer* create();
  GuideMaskLayer();

  bool init() override { return GuideElementBase::init(); }
  bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;

  virtual bool getLayerTouchEnabled() const { return layerTouchEnabled_; }
  // Stores the flag only: the listener is rebuilt by `setSwallowTouches`.
  virtual void setLayerTouchEnabled(bool enabled) { layerTouchEnabled_ = enabled; }
  virtual bool getPlaySound() const { return playSound_; }
  virtual void setPlaySound(bool play) { playSound_ = play; }

  // Replaces the listener; with the layer's touches off it leaves none.
  void setSwallowTouches(bool swallow);
  void setCallback(PointFun callback) { clickCallback_ = std::move(callback); }
  void setTouchCallback(PointFun callback) { touchCallback_ = std::move(callback); }
  void bindTouchBeganFun(TouchFun fun) { began_ = std::move(fun); }
  void bindTouchMovedFun(TouchFun fun) { movedFun_ = std::move(fun); }
  void bindTouchEndedFun(TouchFun fun) { ended_ = std::move(fun); }
  bool isTouchInside(const engine::Touch* touch) const;
  engine::TouchListener* getTouchListener() const { return listener_.get(); }

 protected:
  ~GuideMaskLayer() override;

 private:
  TouchFun began_;
  TouchFun movedFun_;
  TouchFun ended_;
  PointFun clickCallback_;
  PointFun touchCallback_;
  engine::RefPtr<engine::TouchListener> listener_;
  bool layerTouchEnabled_ = true;
  bool playSound_ = true;
  bool moved_ = false;
};
