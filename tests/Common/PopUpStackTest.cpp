// The popup stack: pushes and pops with their slides on the virtual clock,
// the groups a hiding view sends to the background, the hooks each view gets,
// the notice web view's event, the mask, touches during slides, the back key
// and the unwinding calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Common/NetTouchNode.h"
#include "Common/viewCorrelation/MaskLayer.h"
#include "Common/viewCorrelation/SwallowTouchLayer.h"
#include "ScreenTestSupport.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"

namespace {

using screentest::LoggingView;
using Strings = std::vector<std::string>;

class PopUpStackTest : public screentest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    director().getEventDispatcher()->addCustomEventListener(
        PopUpViewManager::kCloseWebViewEvent, [this](engine::CustomEvent* event) {
          webView_.push_back(*static_cast<bool*>(event->getUserData()) ? "true" : "false");
        });
  }

  LoggingView* pushed(const std::string& name, const BaseViewOption& option) {
    LoggingView* created = view(name, option);
    created->pushSelfToViewStack();
    return created;
  }

  Strings webView_;
};

TEST_F(PopUpStackTest, TheFirstPushIsPlacedAtOnceALaterOneSlidesInFromTheRight) {
  LoggingView* first = pushed("a", fullScreen(4, PopUpAnimate_Slide));
  CommonPanel* firstPanel = stack().getBackPanel();
  EXPECT_EQ(firstPanel->getPosition(), engine::Vec2(0, 0)) << "the first panel never slides";
  EXPECT_EQ(takeLog(), (Strings{"a:willCreate", "a:didCreate"}));
  EXPECT_EQ(firstPanel->getPresentStatus(), CommonPanelPresentStatus_Foreground);

  pushed("b", fullScreen(5, PopUpAnimate_Slide));
  CommonPanel* second = stack().getBackPanel();
  EXPECT_EQ(second->getPosition().x, kWidth);
  EXPECT_TRUE(second->getSwallowLayer()->getEnable()) << "touches are blocked while it slides";
  run(0.1f);
  EXPECT_GT(second->getPosition().x, 0.0f);
  EXPECT_LT(second->getPosition().x, kWidth);
  run(0.1f);
  director().step(0.0f);
  EXPECT_EQ(second->getPosition(), engine::Vec2(0, 0));
  EXPECT_FALSE(second->getSwallowLayer()->getEnable());
  EXPECT_FALSE(firstPanel->isVisible()) << "the full-screen view hides what lies below";
  EXPECT_EQ(firstPanel->getPresentStatus(), CommonPanelPresentStatus_Background);
  Strings log = takeLog();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(Strings(log.begin(), log.begin() + 2), (Strings{"b:willCreate", "a:willBackground"}));
  std::sort(log.begin() + 2, log.end());
  EXPECT_EQ(Strings(log.begin() + 2, log.end()), (Strings{"a:didBackground", "b:didCreate"}))
      << "both slides end together";
  EXPECT_EQ(stack().getTopView(), stack().getViewById(5));
  EXPECT_TRUE(stack().viewIsExist(first));
}

TEST_F(PopUpStackTest, AFullScreenPushSendsTheGroupBelowToTheBackgroundAndThePopBringsItBack) {
  pushed("hall", fullScreen(4));
  pushed("p1", popup(10));
  pushed("p2", popup(11));
  takeLog();
  // The create slide of the panels already shown relays no create hook again.
  pushed("full", fullScreen(12));
  EXPECT_EQ(takeLog(), (Strings{"full:willCreate", "full:didCreate", "hall:willBackground", "hall:didBackground",
                                "p1:willBackground", "p1:didBackground", "p2:willBackground", "p2:didBackground"}));
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(stack().getPanels()[i]->getPosition().x, -kWidth);

  stack().popBackPanel(PopUpAnimate_None);
  EXPECT_EQ(takeLog(), (Strings{"full:willRemove", "full:didRemove", "hall:willForeground", "hall:didForeground",
                                "p1:willForeground", "p1:didForeground", "p2:willForeground", "p2:didForeground"}));
  ASSERT_EQ(stack().getPanels().size(), 3u);
  for (CommonPanel* panel : stack().getPanels()) {
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getPosition(), engine::Vec2(0, 0));
  }

  // A further popup over the three creates only itself; the others keep their state.
  pushed("p3", popup(13));
  EXPECT_EQ(takeLog(), (Strings{"p3:willCreate", "p3:didCreate"}));
}

TEST_F(PopUpStackTest, ThePanelsUnderTheNextHidingViewStayHidden) {
  pushed("low", fullScreen(4));
  pushed("mid", fullScreen(5));
  pushed("top", fullScreen(6));
  takeLog();
  CommonPanel* low = stack().getPanels()[0];
  EXPECT_EQ(low->getPosition().x, -kWidth) << "the lowest group went to the background when the second arrived";
  stack().popBackPanel(PopUpAnimate_None);
  EXPECT_EQ(takeLog(), (Strings{"top:willRemove", "top:didRemove", "mid:willForeground", "mid:didForeground"}));
  EXPECT_EQ(low->getPresentStatus(), CommonPanelPresentStatus_Background);
}

TEST_F(PopUpStackTest, TheNoticeWebViewHearsWhenItIsCoveredAndUncovered) {
  pushed("hall", fullScreen(4));
  pushed("notice", popup(PopUpViewManager::kNoticeViewId));
  EXPECT_EQ(webView_, (Strings{"false"})) << "pushing view 29 itself sends nothing";
  pushed("box", popup(30));
  EXPECT_EQ(webView_, (Strings{"false", "false"}));
  stack().popBackPanel(PopUpAnimate_None);
  EXPECT_EQ(webView_, (Strings{"false", "false", "true"}));
  stack().popBackPanel(PopUpAnimate_None);
  EXPECT_EQ(webView_.size(), 3u) << "back to the hall: no event";
}

TEST_F(PopUpStackTest, APushWithoutAUILayerIsDroppedAndPopsOfAnEmptyStackDoNothing) {
  engine::RefPtr<engine::Scene> plain(engine::Scene::create());
  director().replaceScene(plain.get());
  director().step(0.0f);
  engine::RefPtr<LoggingView> lost(view("lost", fullScreen(4)));
  lost->pushSelfToViewStack();
  EXPECT_TRUE(stack().getPanels().empty());
  EXPECT_TRUE(takeLog().empty());
  stack().popBackPanel(PopUpAnimate_Slide);
  EXPECT_FALSE(stack().popBackViewWithVerify(lost.get(), PopUpAnimate_None));
}

TEST_F(PopUpStackTest, InABattleSceneADarkeningMaskIsLighter) {
  scene_->setBattleHost(true);
  pushed("hall", fullScreen(4));
  BaseViewOption darkening = popup(20);
  darkening.darkenBelow = true;
  pushed("dark", darkening);
  ASSERT_NE(stack().getMaskLayer(), nullptr);
  EXPECT_EQ(stack().getMaskLayer()->getMaskNode()->getOpacity(), PopUpViewManager::kBattleMaskOpacity);
  pushed("clear", popup(21));
  EXPECT_EQ(stack().getMaskLayer()->getMaskNode()->getOpacity(), 0) << "one that does not darken stays clear";
  scene_->setBattleHost(false);
}

TEST_F(PopUpStackTest, TheMaskSitsInTheTopPanelWhoseViewWantsItAndBlocksWhatLiesBelow) {
  LoggingView* hall = pushed("hall", fullScreen(4));
  hall->listenForTouches();
  BaseViewOption darkening = popup(20);
  darkening.darkenBelow = true;
  pushed("dark", darkening);
  MaskLayer* mask = stack().getMaskLayer();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->getParent(), stack().getBackPanel());
  EXPECT_EQ(mask->getMaskNode()->getOpacity(), MaskLayer::kDarkOpacity);
  EXPECT_EQ(mask->getMaskNode()->getMaskSize(), engine::Size(10000, 10000)) << "no picture: its size stays";
  EXPECT_TRUE(hall->isVisible()) << "a popup leaves the view below visible";

  // A popup that does not darken still blocks the panels below.
  LoggingView* clear = view("clear", popup(21));
  clear->pushSelfToViewStack(false, false, PopUpAnimate_None, true, true);
  EXPECT_EQ(stack().getMaskLayer()->getParent(), stack().getBackPanel());
  EXPECT_EQ(stack().getMaskLayer()->getMaskNode()->getOpacity(), 0);
  takeLog();
  touches().tap(engine::Vec2(100, 100));
  EXPECT_TRUE(takeLog().empty()) << "the mask swallowed the tap";

  // A view without its own mask leaves it with the panel below.
  LoggingView* maskless = view("maskless", popup(22));
  maskless->pushSelfToViewStack(false, true, PopUpAnimate_None, false, true);
  EXPECT_EQ(stack().getMaskLayer()->getParent(), stack().getPanels()[2]);
}

TEST_F(PopUpStackTest, DuringASlideATapReachesNoView) {
  LoggingView* hall = pushed("hall", fullScreen(4));
  hall->listenForTouches();
  LoggingView* sliding = view("sliding", popup(6, PopUpAnimate_Slide));
  sliding->listenForTouches();
  sliding->pushSelfToViewStack(false, false, PopUpAnimate_Slide, false, true);
  run(0.1f);
  takeLog();
  touches().tap(engine::Vec2(kWidth - 10, 100));
  touches().tap(engine::Vec2(10, 100));
  EXPECT_TRUE(takeLog().empty());
  run(0.15f);
  EXPECT_EQ(takeLog(), (Strings{"sliding:didCreate"}));
  touches().tap(engine::Vec2(10, 100));
  EXPECT_EQ(takeLog(), (Strings{"sliding:touch"})) << "after the slide the view takes touches again";
}

TEST_F(PopUpStackTest, TerminateClosesOnlyOnTouchUpInside) {
  pushed("hall", fullScreen(4));
  LoggingView* top = pushed("top", popup(7));
  for (int event : {1, 2, 4, 8, 16, 64}) top->onTerminate(nullptr, event);
  EXPECT_EQ(stack().getTopView(), top);
  top->onTerminate(nullptr, 32);
  EXPECT_EQ(stack().getTopView()->getViewID(), 4);
}

TEST_F(PopUpStackTest, ThePopOfAViewThatIsNotOnTopIsRefused) {
  LoggingView* hall = pushed("hall", fullScreen(4));
  pushed("top", popup(7));
  hall->popSelfFromViewStack();
  EXPECT_EQ(stack().getPanels().size(), 2u);
  EXPECT_FALSE(stack().popBackViewWithVerify(hall, PopUpAnimate_None));
}

TEST_F(PopUpStackTest, UnwindingToAnIdAndBackToTheHall) {
  pushed("hall", fullScreen(4));
  pushed("mall", fullScreen(57));
  pushed("box", popup(1));
  EXPECT_FALSE(stack().popBackViewTillMatchID(99, PopUpAnimate_None));
  EXPECT_EQ(stack().getPanels().size(), 3u);
  takeLog();

  // 57 is not on top: the stack unwinds to the hall and selects the hall's tabs.
  EXPECT_TRUE(stack().backToMainHallWithID({2}, nullptr, 57, {7}));
  EXPECT_EQ(stack().getTopView()->getViewID(), 4);
  EXPECT_EQ(takeLog().back(), "hall:tabs2");

  pushed("mall", fullScreen(57));
  takeLog();
  EXPECT_TRUE(stack().backToMainHallWithID({2}, nullptr, 57, {7}));
  EXPECT_EQ(stack().getTopView()->getViewID(), 57) << "57 on top stays and selects its own tabs";
  EXPECT_EQ(takeLog(), (Strings{"mall:tabs7"}));
}

TEST_F(PopUpStackTest, RemovingAllViewsClosesEveryPanelWithoutHooks) {
  pushed("hall", fullScreen(4));
  pushed("box", popup(1));
  takeLog();
  stack().removeAllViews();
  EXPECT_TRUE(stack().getPanels().empty());
  EXPECT_EQ(stack().getMaskLayer(), nullptr);
  EXPECT_TRUE(takeLog().empty());
  director().step(0.0f);
  EXPECT_EQ(scene_->getUILayer()->getChildrenCount(), 0u);
}

class BackKeyTest : public PopUpStackTest {};

TEST_F(BackKeyTest, TheBackKeyClosesTheTopViewOnlyWhenEverythingAllows) {
  pushed("hall", fullScreen(4));
  stack().popBackPanelFromBackClick();
  EXPECT_EQ(stack().getPanels().size(), 1u) << "a single panel stays";

  LoggingView* refusing = view("refusing", popup(8));
  refusing->pushSelfToViewStack(false, false, PopUpAnimate_None, true, false);
  stack().popBackPanelFromBackClick();
  EXPECT_EQ(stack().getTopView(), refusing) << "the top view refuses back clicks";
  stack().popBackPanel(PopUpAnimate_None);

  pushed("box", popup(1));
  {
    engine::RefPtr<NetTouchNode> cover(NetTouchNode::create());
    stack().popBackPanelFromBackClick();
    EXPECT_EQ(stack().getPanels().size(), 2u) << "refused while a request cover exists";
  }
  director().step(0.0f);
  takeLog();
  stack().popBackPanelFromBackClick();
  EXPECT_EQ(stack().getPanels().size(), 1u);
  EXPECT_EQ(takeLog(), (Strings{"box:backClick", "box:willRemove", "box:didRemove"}));
}

TEST_F(BackKeyTest, AViewWithoutItsOwnMaskClosesWithTheViewBelow) {
  pushed("hall", fullScreen(4));
  pushed("box", popup(1));
  LoggingView* tip = view("tip", popup(50));
  tip->pushSelfToViewStack(false, false, PopUpAnimate_None, false, true);
  takeLog();
  stack().popBackPanelFromBackClick();
  EXPECT_EQ(stack().getPanels().size(), 1u);
  EXPECT_EQ(takeLog(), (Strings{"tip:backClick", "tip:willRemove", "tip:didRemove", "box:backClick",
                                "box:willRemove", "box:didRemove"}));
}

TEST_F(BackKeyTest, OutsideTheHallSceneTheBackKeyDoesNothing) {
  engine::RefPtr<testsupport::ScreenScene> other(testsupport::ScreenScene::create(false));
  director().replaceScene(other.get());
  director().step(0.0f);
  pushed("a", fullScreen(4));
  pushed("b", popup(1));
  stack().popBackPanelFromBackClick();
  EXPECT_EQ(stack().getPanels().size(), 2u);
}

}  // namespace
