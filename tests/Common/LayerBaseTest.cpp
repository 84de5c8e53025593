// The layer base's open and close protocol on the running scene, and the toast
// queue's two clear calls that a change of scene makes.
#include <gtest/gtest.h>

#include "Common/component/MessageTip.h"
#include "Common/viewCorrelation/LayerBase.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/touch/Touch.h"

namespace {

// Gives each test an empty running scene, to which open() and the toasts add their nodes.
class LayerBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director().reset();
    scene_ = engine::Scene::create();
    director().runWithScene(scene_);
    // A step of no time lets the director take up the scene, so that it is the running one when a
    // layer opens.
    director().step(0.0f);
  }
  void TearDown() override {
    // The toast queue is a singleton and would carry its tips into the next test. It is cleared
    // while the scene still stands.
    Singleton<MessageTip>::singletonClearFunc();
    director().reset();
  }
  static engine::Director& director() { return *engine::Director::getInstance(); }

  engine::Scene* scene_ = nullptr;
};

class CountingLayer : public LayerBase {
 public:
  static CountingLayer* create() {
    auto* layer = new CountingLayer();
    layer->init();
    layer->autorelease();
    return layer;
  }
  // Counting the loads shows that a second open() on an open layer does not load it again.
  void loadLayer() override { ++loads; }
  int loads = 0;
};

TEST_F(LayerBaseTest, ASingleLayerClosesTheOpenOnesOfTheScene) {
  // Closing takes a layer off the scene and drops the scene's reference; the RefPtr keeps the
  // layer alive for the checks that follow.
  engine::RefPtr<CountingLayer> first(CountingLayer::create());
  engine::RefPtr<CountingLayer> second(CountingLayer::create());
  // Layers are single unless told otherwise. These two opt out so that both can be open, while the
  // third keeps the default and closes them.
  first->setSingle(false);
  second->setSingle(false);
  first->open();
  second->open();
  // Gives the closing something to remove, as the layer would otherwise have no children to begin
  // with.
  first->addChild(engine::Node::create());
  ASSERT_EQ(scene_->getChildrenCount(), 2u);
  EXPECT_TRUE(first->isOpened() && second->isOpened());

  engine::RefPtr<CountingLayer> single(CountingLayer::create());
  single->open();
  EXPECT_FALSE(first->isOpened());
  EXPECT_FALSE(second->isOpened());
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(first->getChildrenCount(), 0u) << "closing empties the layer";
  EXPECT_EQ(single->getParent(), scene_);
  EXPECT_EQ(single->loads, 1);
  single->open();  // already open: nothing again
  EXPECT_EQ(single->loads, 1);
  EXPECT_EQ(scene_->getChildrenCount(), 1u);

  // One that is not single leaves the others open.
  first->setSingle(false);
  first->open();
  EXPECT_TRUE(single->isOpened());
  single->close();
  // Closing a closed layer is allowed and changes nothing.
  single->close();
  EXPECT_FALSE(single->isOpened());
  EXPECT_TRUE(first->isOpened());
}

TEST_F(LayerBaseTest, TouchesInsideTheBoundingBox) {
  engine::RefPtr<LayerBase> layer(LayerBase::create());
  layer->setContentSize(engine::Size(100, 50));
  layer->setPosition(200, 100);
  EXPECT_FALSE(layer->isTouchInside(nullptr));
  // The point lies 50 and 20 into a box of 100 by 50 that starts at (200, 100), so only the
  // missing parent makes the first answer false. Later x = 320 is beyond the right edge of 300.
  engine::RefPtr<engine::Touch> touch(engine::Touch::create(1, engine::Vec2(250, 120)));
  EXPECT_FALSE(layer->isTouchInside(touch.get())) << "a layer without a parent";
  layer->open();
  EXPECT_TRUE(layer->isTouchInside(touch.get()));
  touch->moveTo(engine::Vec2(320, 120));
  EXPECT_FALSE(layer->isTouchInside(touch.get()));
}

TEST_F(LayerBaseTest, ClearingTheToastsOfAScene) {
  // The first two tips go through the queue and the third onto the stacking layer. Each clear call
  // deals with one of the two, so the layer is checked between them as well as after.
  MessageTip::addShowErrorTip("first", 1, 2.0f);
  MessageTip::addShowText("second", 1, true, 2.0f);
  MessageTip::instance(true)->addTip("stacked", true);
  ASSERT_NE(scene_->getChildByTag(MessageTip::kCurrentTipTag), nullptr);
  engine::Node* layer = scene_->getChildByTag(MessageTip::kUiTipLayerTag);
  ASSERT_NE(layer, nullptr);

  MessageTip::instance(true)->clearCurTip();
  EXPECT_TRUE(MessageTip::instance(true)->queuedTips().empty());
  EXPECT_FALSE(MessageTip::instance(true)->isShowing());
  EXPECT_EQ(scene_->getChildByTag(MessageTip::kCurrentTipTag), nullptr);
  EXPECT_EQ(layer->getChildrenCount(), 1u) << "the stacked tip stays for the second call";
  MessageTip::clearTipQueue();
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  EXPECT_EQ(scene_->getChildByTag(MessageTip::kUiTipLayerTag), layer) << "the layer stays";
  EXPECT_EQ(MessageTip::instance(true)->uiTipCount(), 0u);
}

}  // namespace
