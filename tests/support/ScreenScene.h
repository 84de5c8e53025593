#pragma once
// A scene that hosts screens, for toolkit and request tests: a UI layer for
// the popup stack's panels and a net-touch layer for request covers, and
// whether the back key may close screens in it (the hall scene's rule).
#include "Common/viewCorrelation/ScreenHost.h"
#include "engine/base/Object.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace testsupport {

class ScreenScene : public engine::Scene, public ScreenHost {
 public:
  static ScreenScene* create(bool takesBackKey = true) {
    ScreenScene* scene = engine::createAutoreleased<ScreenScene>();
    if (scene) scene->backKey_ = takesBackKey;
    return scene;
  }
  bool init() override {
    if (!Scene::init()) return false;
    ui_ = engine::Layer::create();
    netTouch_ = engine::Layer::create();
    addChild(ui_);
    addChild(netTouch_);
    return true;
  }
  engine::Node* getUILayer() const override { return ui_; }
  engine::Node* getNetTouchLayer() const override { return netTouch_; }
  bool takesBackKey() const override { return backKey_; }
  bool isBattleHost() const override { return battle_; }
  // Plays a battle scene for the toolkit (the mask's battle darkness).
  void setBattleHost(bool battle) { battle_ = battle; }

 private:
  engine::Node* ui_ = nullptr;
  engine::Node* netTouch_ = nullptr;
  bool backKey_ = true;
  bool battle_ = false;
};

}  // namespace testsupport
