#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/label/TextLabel.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Menu.h"

namespace {

using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Touch;
using engine::TouchDispatcher;
using engine::TouchEvent;
using engine::TouchListener;
using engine::Vec2;

class TouchTest : public EngineTest {
 protected:
  void TearDown() override {
    TouchDispatcher::getInstance().removeAllListeners();
    EngineTest::TearDown();
  }

  TouchDispatcher& touches() { return TouchDispatcher::getInstance(); }

  // A listener on `node` that logs "<name> <phase>" and claims when `claim`.
  TouchListener* listen(Node* node, const std::string& name, bool claim, bool swallow) {
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [this, name, claim](Touch*, TouchEvent*) {
      log.push_back(name + " began");
      return claim;
    };
    listener->onTouchMoved = [this, name](Touch*, TouchEvent*) { log.push_back(name + " moved"); };
    listener->onTouchEnded = [this, name](Touch*, TouchEvent*) { log.push_back(name + " ended"); };
    listener->onTouchCancelled = [this, name](Touch*, TouchEvent*) { log.push_back(name + " cancelled"); };
    touches().addListenerWithSceneGraphPriority(listener, node);
    return listener;
  }

  std::vector<std::string> log;
};

TEST_F(TouchTest, TheTopmostDrawnNodeIsAskedFirstAndSwallowingStopsTheRest) {
  engine::Scene* scene = runScene();
  Node* back = Node::create();
  Node* front = Node::create();
  Node* frontChild = Node::create();
  Node* behindParent = Node::create();
  scene->addChild(back);
  scene->addChild(front);
  front->addChild(frontChild);
  front->addChild(behindParent, -1);  // negative z: drawn before its parent
  listen(back, "back", true, false);
  listen(front, "front", false, false);
  listen(frontChild, "child", false, false);
  listen(behindParent, "behind", false, false);

  touches().tap(Vec2(1, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"child began", "front began", "behind began", "back began", "back ended"}));

  // A higher local z on the back node puts it first; a swallowing claim there
  // keeps the touch from everyone else.
  log.clear();
  back->setLocalZOrder(5);
  TouchListener* swallower = listen(back, "top", true, true);
  touches().tap(Vec2(1, 1));
  // Both listeners of `back` follow the same node: the one added first is asked first.
  EXPECT_EQ(log, (std::vector<std::string>{"back began", "top began", "back ended", "top ended"}));
  touches().removeListener(swallower);

  // Global z beats the tree order.
  log.clear();
  back->setLocalZOrder(0);
  behindParent->setGlobalZOrder(1.0f);
  touches().tap(Vec2(1, 1));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "behind began");
}

TEST_F(TouchTest, AClaimWithoutSwallowLetsTheTouchContinueDown) {
  engine::Scene* scene = runScene();
  Node* lower = Node::create();
  Node* upper = Node::create();
  scene->addChild(lower);
  scene->addChild(upper);
  listen(upper, "upper", true, false);
  listen(lower, "lower", true, false);
  touches().touchBegan(0, Vec2(5, 5));
  touches().touchMoved(0, Vec2(6, 6));
  touches().touchEnded(0, Vec2(6, 6));
  EXPECT_EQ(log, (std::vector<std::string>{"upper began", "lower began", "upper moved", "lower moved", "upper ended",
                                           "lower ended"}));
}

TEST_F(TouchTest, RemovalCancelsAHeldTouchAndOffStageNodesAreSkipped) {
  engine::Scene* scene = runScene();
  RefPtr<Node> node = Node::create();
  scene->addChild(node.get());
  listen(node.get(), "node", true, true);
  touches().touchBegan(0, Vec2(1, 1));
  node->removeFromParent();  // leaves the stage while holding the touch
  touches().touchMoved(0, Vec2(2, 2));
  touches().touchEnded(0, Vec2(2, 2));
  EXPECT_EQ(log, (std::vector<std::string>{"node began", "node cancelled"}));

  // Off stage it is not asked at all.
  log.clear();
  touches().tap(Vec2(1, 1));
  EXPECT_TRUE(log.empty());

  // Back on stage, removing the listener itself cancels the held touch at once.
  scene->addChild(node.get());
  touches().removeListenersForNode(node.get());
  TouchListener* second = listen(node.get(), "again", true, true);
  touches().touchBegan(1, Vec2(1, 1));
  touches().removeListener(second);
  EXPECT_EQ(log, (std::vector<std::string>{"again began", "again cancelled"}));
  touches().touchEnded(1, Vec2(1, 1));
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TouchTest, AListenerMayRemoveItselfInsideItsCallback) {
  engine::Scene* scene = runScene();
  Node* upper = Node::create();
  Node* lower = Node::create();
  scene->addChild(lower);
  scene->addChild(upper);
  TouchListener* self = TouchListener::create();
  self->onTouchBegan = [&](Touch*, TouchEvent*) {
    log.push_back("self began");
    touches().removeListener(self);
    return false;
  };
  touches().addListenerWithSceneGraphPriority(self, upper);
  listen(lower, "lower", true, true);
  touches().tap(Vec2(1, 1));
  touches().tap(Vec2(1, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"self began", "lower began", "lower ended", "lower began", "lower ended"}));
}

// The button: 100 × 40 at (200, 100), centred.
class ControlButtonTest : public TouchTest {
 protected:
  engine::ControlButton* makeButton(engine::Scene* scene) {
    engine::ControlButton* button = engine::ControlButton::create("OK", "Arial", 20);
    button->setPreferredSize(Size(100, 40));
    button->setPosition(200, 100);
    button->addTargetWithActionForControlEvents(
        nullptr, [this](engine::Object*, int event) { events.push_back(event); }, 0x1ff);
    scene->addChild(button);
    return button;
  }
  std::vector<int> events;
};

TEST_F(ControlButtonTest, PressReleaseInsideOutsideAndCancelSendTheirNumbers) {
  engine::Scene* scene = runScene();
  engine::ControlButton* button = makeButton(scene);
  ASSERT_EQ(button->getContentSize(), Size(100, 40));

  touches().tap(Vec2(200, 100));
  EXPECT_EQ(events, (std::vector<int>{1, 32}));

  // Out and back in: drag exit, drag outside, drag enter, drag inside; release outside.
  events.clear();
  touches().touchBegan(0, Vec2(210, 105));
  EXPECT_TRUE(button->isHighlighted());
  EXPECT_TRUE(button->isPushed());
  touches().touchMoved(0, Vec2(400, 105));
  EXPECT_FALSE(button->isHighlighted());
  touches().touchMoved(0, Vec2(410, 105));
  touches().touchMoved(0, Vec2(205, 100));
  touches().touchMoved(0, Vec2(206, 100));
  touches().touchEnded(0, Vec2(400, 400));
  EXPECT_EQ(events, (std::vector<int>{1, 16, 4, 8, 2, 64}));
  EXPECT_FALSE(button->isPushed());

  events.clear();
  touches().touchBegan(1, Vec2(200, 100));
  touches().touchCancelled(1);
  EXPECT_EQ(events, (std::vector<int>{1, 128}));

  // Taken off the stage while pressed: the press is cancelled.
  events.clear();
  RefPtr<engine::ControlButton> keep(button);
  touches().touchBegan(2, Vec2(200, 100));
  button->removeFromParent();
  EXPECT_EQ(events, (std::vector<int>{1, 128}));
  touches().touchEnded(2, Vec2(200, 100));
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(ControlButtonTest, RefusedWhenDisabledHiddenOrOutside) {
  engine::Scene* scene = runScene();
  Node* holder = Node::create();
  scene->addChild(holder);
  engine::ControlButton* button = makeButton(scene);
  button->removeFromParent();
  holder->addChild(button);

  touches().tap(Vec2(260, 100));  // 10 points right of the button
  button->setEnabled(false);
  touches().tap(Vec2(200, 100));
  button->setEnabled(true);
  holder->setVisible(false);
  touches().tap(Vec2(200, 100));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(button->getState(), engine::Control::kStateNormal);

  holder->setVisible(true);
  button->setSelected(true);
  EXPECT_EQ(button->getState(), engine::Control::kStateSelected);
  button->setEnabled(false);
  EXPECT_EQ(button->getState(), engine::Control::kStateDisabled);
}

TEST_F(ControlButtonTest, TitlesAndBackgroundsPerStateFallBackToNormal) {
  engine::Scene* scene = runScene();
  engine::ControlButton* button = makeButton(scene);
  button->setTitleForState("Wait", engine::Control::kStateDisabled);
  button->setTitleColorForState(engine::Color3B(255, 0, 0), engine::Control::kStateHighlighted);
  EXPECT_EQ(button->getTitleForState(engine::Control::kStateHighlighted), "OK");
  EXPECT_EQ(button->getTitleColorForState(engine::Control::kStateDisabled), engine::Color3B());
  button->setEnabled(false);
  EXPECT_EQ(button->getCurrentTitle(), "Wait");
  ASSERT_NE(button->getTitleLabel(), nullptr);
  EXPECT_EQ(button->getTitleLabel()->getString(), "Wait");

  // Buttons made from a title and a font carry an old-style text label.
  EXPECT_NE(dynamic_cast<engine::TextLabel*>(button->getTitleLabelForState(engine::Control::kStateNormal)), nullptr);

  engine::NineSliceSprite* pressed = engine::NineSliceSprite::create();
  button->setBackgroundSpriteForState(pressed, engine::Control::kStateHighlighted);
  EXPECT_EQ(button->getBackgroundSpriteForState(engine::Control::kStateHighlighted), pressed);
  EXPECT_NE(button->getBackgroundSpriteForState(engine::Control::kStateSelected), pressed);
  // A missing frame leaves the state's background as it was.
  EXPECT_FALSE(button->setBackgroundSpriteFrameForState("no/such/frame.png", engine::Control::kStateHighlighted));
  EXPECT_EQ(button->getBackgroundSpriteForState(engine::Control::kStateHighlighted), pressed);

  // The shown background follows the state and keeps the preferred size.
  button->setEnabled(true);
  button->setHighlighted(true);
  EXPECT_EQ(pressed->getParent(), button);
  EXPECT_EQ(pressed->getContentSize(), Size(100, 40));
}

TEST_F(ControlButtonTest, ZoomOnTouchDownScalesOnTheVirtualClock) {
  engine::Scene* scene = runScene();
  engine::ControlButton* button = makeButton(scene);
  button->setZoomRatio(0.92f);
  touches().touchBegan(0, Vec2(200, 100));
  EXPECT_NE(button->getActionByTag(engine::ControlButton::kZoomActionTag), nullptr);
  stepFrames(10, 0.01f);
  EXPECT_FLOAT_EQ(button->getScale(), 0.92f);
  touches().touchEnded(0, Vec2(200, 100));
  stepFrames(10, 0.01f);
  EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

}  // namespace

namespace {

class MenuTest : public TouchTest {};

TEST_F(MenuTest, ATapActivatesTheItemUnderTheFingerAndSlidingMovesTheSelection) {
  engine::Scene* scene = runScene();
  std::vector<std::string> taps;
  auto makeItem = [&taps](const std::string& name, float x) {
    engine::MenuItem* item = engine::MenuItem::create([&taps, name](engine::MenuItem*) { taps.push_back(name); });
    item->setContentSize(Size(40, 40));
    item->setPosition(x, 100);
    return item;
  };
  engine::MenuItem* left = makeItem("left", 100);
  engine::MenuItem* right = makeItem("right", 200);
  engine::Menu* menu = engine::Menu::createWithArray({left, right});
  scene->addChild(menu);
  EXPECT_EQ(menu->getContentSize(), Size(0, 0));

  touches().tap(Vec2(105, 95));
  EXPECT_EQ(taps, (std::vector<std::string>{"left"}));

  touches().touchBegan(0, Vec2(100, 100));
  EXPECT_TRUE(left->isSelected());
  touches().touchMoved(0, Vec2(200, 100));
  EXPECT_FALSE(left->isSelected());
  EXPECT_TRUE(right->isSelected());
  touches().touchEnded(0, Vec2(200, 100));
  EXPECT_EQ(taps, (std::vector<std::string>{"left", "right"}));

  // Cancelled, disabled or missed: no tap.
  touches().touchBegan(1, Vec2(100, 100));
  touches().touchCancelled(1);
  left->setEnabled(false);
  touches().tap(Vec2(100, 100));
  touches().tap(Vec2(500, 500));
  EXPECT_EQ(taps.size(), 2u);
  EXPECT_FALSE(left->isSelected());
  EXPECT_EQ(menu->getState(), engine::Menu::State::Waiting);
}

}  // namespace

namespace {

// A screen that routes its own listener to the layer's touch hooks.
class ModalLayer : public engine::Layer {
 public:
  static ModalLayer* create() { return engine::createAutoreleased<ModalLayer>(); }
  bool onTouchBegan(Touch*, TouchEvent*) override {
    log.push_back("began");
    return true;
  }
  void onTouchEnded(Touch*, TouchEvent*) override { log.push_back("ended"); }
  std::vector<std::string> log;
};

TEST_F(TouchTest, LayerTouchHooksAreOverriddenByScreens) {
  engine::Scene* scene = runScene();
  ModalLayer* layer = ModalLayer::create();
  scene->addChild(layer);
  TouchListener* listener = TouchListener::create();
  listener->setSwallowTouches(true);
  engine::Layer* asLayer = layer;
  listener->onTouchBegan = [asLayer](Touch* touch, TouchEvent* event) { return asLayer->onTouchBegan(touch, event); };
  listener->onTouchEnded = [asLayer](Touch* touch, TouchEvent* event) { asLayer->onTouchEnded(touch, event); };
  touches().addListenerWithSceneGraphPriority(listener, layer);
  touches().tap(Vec2(3, 3));
  EXPECT_EQ(layer->log, (std::vector<std::string>{"began", "ended"}));
  engine::Layer* plain = engine::Layer::create();
  EXPECT_FALSE(plain->onTouchBegan(nullptr, nullptr));
}

}  // namespace
