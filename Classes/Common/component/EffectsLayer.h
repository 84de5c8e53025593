#pragma once
// A touchable layer: it shrinks to 0.92 while pressed and bounces back on
// release (1.1, then 1.0), plays a click sound and runs its click callback
// when a touch ends inside without having wandered, and runs a second touch
// callback on every release inside. The hit area is the layer's own bounding
// box or that of a touch-area node. The base of collection-view items and of
// many cards and cells; layouts name it "EffectsLayer".
//
// The touch listener is registered when the layer is made (not swallowing)
// and stays until the layer is destroyed or `setSwallowTouches` replaces it,
// so a layer that leaves the stage and comes back (a recycled grid item, a
// page added again) takes touches again. The dispatcher skips it while it is
// off the stage; the layer itself refuses touches while it or an ancestor is
// hidden.
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/layout/LayerLoader.h"
#include "engine/scene/Layer.h"
#include "engine/touch/TouchListener.h"

class EffectsLayer : public engine::Layer {
 public:
  using Callback = std::function<void(engine::Object*)>;

  static constexpr float kPressedScale = 0.92f;
  // Points a touch may move between two move events and still be a click.
  static constexpr float kClickSlop = 10.0f;
  static constexpr const char* kDefaultSound = "choice";
  static constexpr int kDefaultSoundType = 5;  // the "other" system sounds

  EffectsLayer();
  ~EffectsLayer() override;

  static EffectsLayer* create();
  // Keeps the content size the caller or the layout gives (not the window's).
  bool init() override;

  bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;

  // Replaces the listener by one with this swallowing; registers none while
  // layer touches are off.
  void setSwallowTouches(bool swallow);
  void setCallback(Callback callback) { clickCallback_ = std::move(callback); }
  void setTouchCallback(Callback callback) { touchCallback_ = std::move(callback); }
  // The node whose bounding box is hit-tested; null is ignored.
  void setTouchArea(engine::Node* area);
  engine::Node* getTouchArea() const { return touchArea_; }
  bool isTouchInside(engine::Touch* touch) const;
  // The press zoom (pressed) or the release bounce.
  void setScale(bool pressed);
  using engine::Node::setScale;
  void setSoundConfig(std::string name, int type);
  const std::string& getSoundName() const { return soundName_; }
  int getSoundType() const { return soundType_; }
  // True while a listener is registered.
  bool hasTouchListener() const { return listener_ != nullptr; }

  // Changes only the flag; the listener follows at the next setSwallowTouches.
  virtual bool getLayerTouchEnabled() const { return layerTouchEnabled_; }
  virtual void setLayerTouchEnabled(bool enabled) { layerTouchEnabled_ = enabled; }
  virtual bool getZoomOnTouchDown() const { return zoomOnTouchDown_; }
  virtual void setZoomOnTouchDown(bool zoom) { zoomOnTouchDown_ = zoom; }
  virtual bool getPlaySound() const { return playSound_; }
  virtual void setPlaySound(bool play) { playSound_ = play; }

 private:
  void registerListener(bool swallow);
  void removeListener();

  bool layerTouchEnabled_ = true;
  bool zoomOnTouchDown_ = true;
  bool playSound_ = true;
  std::string soundName_ = kDefaultSound;
  int soundType_ = kDefaultSoundType;
  engine::RefPtr<engine::TouchListener> listener_;
  Callback clickCallback_;
  Callback touchCallback_;
  engine::Node* touchArea_ = nullptr;
  bool moved_ = false;
};

class EffectsLayerLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return EffectsLayer::create(); }
};
