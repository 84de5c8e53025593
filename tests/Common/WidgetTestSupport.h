#pragma once
// The fixture of the widget tests (buttons, grids, check boxes, item cells):
// the screen-test harness with its test scene, a recorder of click sounds,
// and fingers held down, moved and lifted at a node through the touch
// dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/UiSounds.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "support/ScreenHarness.h"

namespace widgettest {

class RecordingSounds : public UiSounds {
 public:
  void playSystemSound(const std::string& name, int type) override {
    played.push_back(name + "/" + std::to_string(type));
  }
  std::vector<std::string> played;
};

// True when the sprite shows the cached frame of that name.
inline bool showsFrame(const engine::Sprite* sprite, const std::string& frame) {
  const engine::SpriteFrame* cached = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
  return sprite && cached && sprite->getSpriteFrame() == cached;
}

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = ui_.openScreenScene();
    UiSounds::install(&sounds_);
  }

  // Puts the node on the stage of the test scene and steps the frame that enters it.
  template <typename T>
  T* show(T* node) {
    scene_->getUILayer()->addChild(node);
    ui_.frame();
    return node;
  }

  // A finger (id `finger`) held down at the node's centre, or moved or lifted
  // at a world point.
  static void press(const engine::Node* node, int finger = 1) {
    touches().touchBegan(finger, testsupport::worldCentre(node));
  }
  static void moveTo(const engine::Vec2& point, int finger = 1) { touches().touchMoved(finger, point); }
  static void lift(const engine::Vec2& point, int finger = 1) { touches().touchEnded(finger, point); }
  static engine::TouchDispatcher& touches() { return engine::TouchDispatcher::getInstance(); }

  // Declared first: it outlives the harness, which uninstalls it.
  RecordingSounds sounds_;
  testsupport::ScreenHarness ui_;
  testsupport::ScreenScene* scene_ = nullptr;
};

}  // namespace widgettest
