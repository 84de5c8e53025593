#pragma once
// The scene under every hall screen. It holds three layers, in this order:
// the UI layer for the popup stack, the float layer for the quick-matching
// overlays above the screens, and the net-touch layer for the request cover
// above both. Making it clears the reconnect flag and runs the table clear
// list (every table is read again in the hall); leaving the stage makes the
// controller forget it as the current hall.
#include "app/SceneBase.h"

class HallScene : public SceneBase {
 public:
  static HallScene* create();
  bool init() override;
  void onExit() override;

  engine::Node* getUILayer() const override { return uiLayer_; }
  engine::Node* getNetTouchLayer() const override { return netTouchLayer_; }
  engine::Node* getFloatLayer() const { return floatLayer_; }
  // The back key closes screens only here.
  bool takesBackKey() const override { return true; }

 protected:
  HallScene();
  ~HallScene() override = default;

 private:
  // Children, owned by the scene graph.
  engine::Node* uiLayer_ = nullptr;
  engine::Node* floatLayer_ = nullptr;
  engine::Node* netTouchLayer_ = nullptr;
};
