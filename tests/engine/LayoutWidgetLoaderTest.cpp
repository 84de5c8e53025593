// The engine widgets' loaders: the push button's per-state properties and its
// control selectors reached by real touches, nine-slice insets and preferred
// size, and the scroll view's settings and content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "LayoutTestClasses.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutDocumentCache.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/widgets/Menu.h"
#include "support/TempDir.h"

using engine::Control;
using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using layouttest::LayoutTestScreen;

namespace {

// Reads the widget layout once per test and leaves it off stage; a test that needs touches adds
// the screen to a running scene itself.
class LayoutWidgetLoaderTest : public EngineTest {
 protected:
  void SetUp() override {
    savedSearchPaths_ = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().setSearchPaths({testsupport::sourceDir() + "/tests/fixtures/layout/"});
    library_ = engine::LayoutLoaderLibrary::create();
    layouttest::registerTestLoaders(*library_);
    engine::LayoutReader reader(library_.get());
    // root_ holds the reference that keeps the tree alive, while screen_ is only a typed view of
    // the same node.
    root_ = reader.read("ccbi/panel/LayoutTestWidgets.ccbi", nullptr, Size(1000.0f, 600.0f));
    // Stays null if the read failed or the root has another class, which is why tests assert on
    // screen_ before they follow its members.
    screen_ = dynamic_cast<LayoutTestScreen*>(root_.get());
  }

  void TearDown() override {
    // The dispatcher is shared between tests, so its listeners are dropped while their nodes still
    // exist and none carry over to the next test.
    engine::TouchDispatcher::getInstance().removeAllListeners();
    // Released by hand because fixture members are otherwise destroyed only after TearDown, when
    // the base class has already torn down its part. screen_ must not be used from here on.
    root_.reset();
    engine::LayoutDocumentCache::getInstance().purge();
    engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
    EngineTest::TearDown();
  }

  RefPtr<engine::LayoutLoaderLibrary> library_;
  RefPtr<Node> root_;
  LayoutTestScreen* screen_ = nullptr;

 private:
  std::vector<std::string> savedSearchPaths_;
};

TEST_F(LayoutWidgetLoaderTest, TheButtonTakesItsPropertiesPerState) {
  ASSERT_NE(screen_, nullptr);
  engine::ControlButton* button = screen_->m_okBtn;
  ASSERT_NE(button, nullptr);
  // Each state has its own title, so a value stored under the wrong state would show up.
  EXPECT_EQ(button->getTitleForState(Control::kStateNormal), "OK");
  EXPECT_EQ(button->getTitleForState(Control::kStateHighlighted), "OK!");
  EXPECT_EQ(button->getTitleForState(Control::kStateDisabled), "No");
  EXPECT_EQ(button->getTitleColorForState(Control::kStateDisabled), engine::Color3B(127, 127, 127));
  EXPECT_EQ(button->getTitleTTFForState(Control::kStateNormal), "fonts/HYWenHei-75W.ttf");
  EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(Control::kStateNormal), 30.0f);
  EXPECT_EQ(button->getPreferredSize(), Size(200.0f, 80.0f));
  EXPECT_EQ(button->getLabelAnchorPoint(), Vec2(0.5f, 0.4f));
  EXPECT_FALSE(button->getZoomOnTouchDown());
  engine::NineSliceSprite* normal = button->getBackgroundSpriteForState(Control::kStateNormal);
  ASSERT_NE(normal, nullptr);
  // Compares pointers: the button must use the very frame held by the cache, not an equal copy.
  EXPECT_EQ(normal->getSpriteFrame(),
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName("layoutTest_icon.png"));
}

TEST_F(LayoutWidgetLoaderTest, ControlSelectorsOnTheButtonReachTheHandlerWithSenderAndEvent) {
  ASSERT_NE(screen_, nullptr);
  engine::Scene* scene = runScene();
  // The button has to be in the running scene before the tap, since SetUp leaves the tree
  // detached.
  scene->addChild(screen_);
  engine::ControlButton* button = screen_->m_okBtn;
  ASSERT_NE(button, nullptr);
  const Size size = button->getContentSize();
  // Touches are given in world coordinates, so the centre is converted from the button's own space
  // and the test does not depend on where the layout puts the button.
  const Vec2 centre = button->convertToWorldSpace(Vec2(size.width / 2.0f, size.height / 2.0f));
  engine::TouchDispatcher::getInstance().tap(centre);
  // Registered for 33: touch down (1) and touch up inside (32).
  ASSERT_EQ(screen_->controlCalls.size(), 2u);
  // Safe to index after the size assertion, and the order matters: touch down has to come before
  // touch up inside.
  EXPECT_EQ(screen_->controlCalls[0].sender, button);
  EXPECT_EQ(screen_->controlCalls[0].event, Control::kEventTouchDown);
  EXPECT_EQ(screen_->controlCalls[1].event, Control::kEventTouchUpInside);
  // Not registered: released outside, cancelled.
  button->sendActionsForControlEvents(Control::kEventTouchUpOutside | Control::kEventTouchCancel);
  // Both events are sent in one call, and neither shares a bit with 33, so the count stays at 2.
  EXPECT_EQ(screen_->controlCalls.size(), 2u);
}

TEST_F(LayoutWidgetLoaderTest, NineSliceInsetsAreTheCapsOfThePictureAndThePreferredSizeIsKept) {
  ASSERT_NE(screen_, nullptr);
  engine::NineSliceSprite* frame = screen_->m_frame;
  ASSERT_NE(frame, nullptr);
  // The original size is that of the picture, to which the insets below refer. Left 5 and right 7
  // leave 28 of its 40 to stretch, top 6 and bottom 8 leave 16 of its 30. At 100 x 50 that middle
  // grows to 88 x 36.
  EXPECT_EQ(frame->getOriginalSize(), Size(40.0f, 30.0f));
  EXPECT_EQ(frame->getContentSize(), Size(100.0f, 50.0f));
  EXPECT_FLOAT_EQ(frame->getInsetLeft(), 5.0f);
  EXPECT_FLOAT_EQ(frame->getInsetTop(), 6.0f);
  EXPECT_FLOAT_EQ(frame->getInsetRight(), 7.0f);
  EXPECT_FLOAT_EQ(frame->getInsetBottom(), 8.0f);
}

TEST_F(LayoutWidgetLoaderTest, TheScrollViewTakesItsSettingsAndItsChildrenBecomeTheContent) {
  ASSERT_NE(screen_, nullptr);
  engine::ScrollView* list = screen_->m_list;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getViewSize(), Size(300.0f, 200.0f));
  // The content is as wide as the view but 1000 high against 200, which leaves 800 to scroll
  // vertically.
  EXPECT_EQ(list->getContainer()->getContentSize(), Size(300.0f, 1000.0f));
  EXPECT_EQ(list->getDirection(), engine::ScrollView::Direction::Vertical);
  EXPECT_FALSE(list->isBounceable());
  EXPECT_TRUE(list->isClippingToBounds());
  EXPECT_FALSE(list->isTouchEnabled());
  // Looked up in the container, because children of a scroll view in the layout become its
  // content. The position expected below is 50 % and 100 % of the 300 x 1000 content; measured
  // against the view, y would be 200.
  Node* item = list->getContainer()->getChildByTag(9);
  ASSERT_NE(item, nullptr);
  // Placed in percent of the scroll view's content.
  EXPECT_EQ(item->getPosition(), Vec2(150.0f, 1000.0f));
}

TEST_F(LayoutWidgetLoaderTest, AMenuItemsSelectorRunsWhenTheItemIsTapped) {
  // The layout is parsed from text, so this test has its own tree and uses only library_ from the
  // fixture. Both items name the same selector and differ in position and in "enabled".
  auto document = engine::LayoutDocument::parse(R"({"format": "ironvale-layout", "version": 1, "root": {
      "class": "LayoutTestScreen", "children": [
        {"class": "Menu", "tag": 1, "props": {"position": [0, 0]}, "children": [
          {"class": "MenuItem", "tag": 2, "menuSelector": {"selector": "onMenu"},
           "props": {"position": [100, 100], "contentSize": [50, 40], "anchorPoint": [0.5, 0.5]}},
          {"class": "MenuItem", "tag": 3, "menuSelector": {"selector": "onMenu"},
           "props": {"position": [300, 100], "contentSize": [50, 40], "anchorPoint": [0.5, 0.5], "enabled": false}}]}]}})",
                                                "menu");
  ASSERT_TRUE(document);
  engine::LayoutReader reader(library_.get());
  RefPtr<Node> root(reader.readDocument(*document, nullptr, Size(1000.0f, 600.0f), "menu"));
  auto* screen = dynamic_cast<LayoutTestScreen*>(root.get());
  ASSERT_NE(screen, nullptr);
  // Menu and MenuItem are not among the classes registerTestLoaders adds; the created library
  // already knows them.
  ASSERT_NE(dynamic_cast<engine::Menu*>(screen->getChildByTag(1)), nullptr);
  Node* item = screen->getChildByTag(1)->getChildByTag(2);
  ASSERT_NE(item, nullptr);
  runScene()->addChild(screen);
  // Anchored at its centre, the 50 x 40 item covers x 75 to 125 and y 80 to 120. The other one
  // covers x 275 to 325, so each tap can hit only one item.
  engine::TouchDispatcher::getInstance().tap(Vec2(100, 100));
  engine::TouchDispatcher::getInstance().tap(Vec2(300, 100));  // disabled
  // A call from the disabled item would land in the same list under the same name, so the count of
  // 1 is what shows that it stayed silent.
  ASSERT_EQ(screen->controlCalls.size(), 1u);
  EXPECT_EQ(screen->controlCalls[0].selector, "onMenu");
  // The sender is the tapped item, not the menu that contains it.
  EXPECT_EQ(screen->controlCalls[0].sender, item);
}

}  // namespace
