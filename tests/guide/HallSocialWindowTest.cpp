// The social window opened from the hall main view: its two tabs, the first
// tab chosen by the notification dots, and the alliance page following a
// change of membership.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "engine/base/Director.h"
#include "engine/base/Integer.h"
#include "engine/events/EventDispatcher.h"
#include "guide/GameInstallation.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "HallScreenTeardown.h"
#include "support/HallHarness.h"
#include "ui/Panels/hallUI/HallMainUI/HallMainUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionPages.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallSocialContactUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendUI.h"

namespace {

using testsupport::find;
using testsupport::tap;

// The dots the two tabs listen to; the states are kept in the player's file.
const RedPointInfo::PointType kDots[] = {HallSocialContactUI::kFriendDot, HallSocialContactUI::kFriendTradeDot,
                                         HallSocialContactUI::kClubJoinDot, HallSocialContactUI::kAllianceDot};

// Each test gets a freshly opened hall and drives it as a player would, by taps on main_'s
// buttons. The social window under test is not kept here: openWindow hands it out and closeWindow
// ends its use.
class HallSocialWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameInstallation::install();
    harness_.openHall();
    main_ = harness_.top<HallMainUI>();
    // A fatal failure in SetUp makes gtest skip the test body, so openWindow can use main_ without
    // a null check.
    ASSERT_NE(main_, nullptr);
  }
  void TearDown() override {
    // Dots opened by a test would outlast it in that file, so they are closed while the
    // RedPointInfo instance that recorded them still exists; the instance itself is cleared last.
    for (RedPointInfo::PointType dot : kDots) RedPointInfo::instance(true)->closeRedPoint(dot);
    leaveHall(harness_);
    Singleton<RedPointInfo>::singletonClearFunc();
  }

  // The window as the third bottom button opens it.
  HallSocialContactUI* openWindow() {
    // The index counts from 0. EXPECT is used because gtest's ASSERT macros cannot return from a
    // function that has a result; the callers check the returned window for null instead.
    EXPECT_TRUE(tap(main_->getBottomButton(2)));
    harness_.step(0.5);
    EXPECT_TRUE(harness_.settleHttp());
    harness_.frame();
    return harness_.top<HallSocialContactUI>();
  }
  void closeWindow(HallSocialContactUI* window) {
    // A failed ASSERT leaves this helper alone, and the calling test runs on. After the call the
    // window pointer must not be used again.
    ASSERT_TRUE(tap(find(window->getTopBar(), "m_rtnButton")));
    harness_.step(1.0);
  }
  // The change travels as a custom event whose user data is an Integer, 0 meaning no alliance.
  // Nothing is written to PlayerInfo here, so an id found there afterwards was stored by whoever
  // handled the event.
  static void sendMembership(int allianceId) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        HallSocialContactUI::kBattleUnionEvent, engine::Integer::create(allianceId));
  }

  testsupport::HallHarness harness_;
  HallMainUI* main_ = nullptr;
};

TEST_F(HallSocialWindowTest, TheFirstTabFollowsTheDotsAndTheReturnButtonCloses) {
  // The friends tab wins whenever one of its two dots is open, and also when no dot is open. The
  // alliance tab comes first only when it has a dot and the friends tab has none, so "both"
  // expects the friends tab.
  const struct {
    const char* name;
    std::vector<RedPointInfo::PointType> dots;
    int32_t firstTab;
  } cases[] = {
      {"no dot", {}, HallSocialContactUI::kFriendTab},
      {"friend dot", {HallSocialContactUI::kFriendDot}, HallSocialContactUI::kFriendTab},
      {"friend-trade dot", {HallSocialContactUI::kFriendTradeDot}, HallSocialContactUI::kFriendTab},
      {"alliance dot only", {HallSocialContactUI::kAllianceDot}, HallSocialContactUI::kAllianceTab},
      {"club-join dot only", {HallSocialContactUI::kClubJoinDot}, HallSocialContactUI::kAllianceTab},
      {"both", {HallSocialContactUI::kFriendDot, HallSocialContactUI::kAllianceDot}, HallSocialContactUI::kFriendTab},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one hall, so the previous case's dots must go first. Otherwise the
    // friend-trade dot would still be open in "alliance dot only" and the friends tab would be
    // chosen. The dots are set before the window opens because the first tab is picked at opening.
    for (RedPointInfo::PointType dot : kDots) RedPointInfo::instance(true)->closeRedPoint(dot);
    for (RedPointInfo::PointType dot : c.dots) RedPointInfo::instance(true)->openRedPoint(dot);
    HallSocialContactUI* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getViewID(), HallSocialContactUI::kViewId);
    ASSERT_NE(window->getTabButton(HallSocialContactUI::kFriendTab), nullptr);
    ASSERT_NE(window->getTabButton(HallSocialContactUI::kAllianceTab), nullptr);
    EXPECT_EQ(window->getTabView()->getCurrTabSeleteId(), c.firstTab);
    engine::Node* page = window->getTabView()->getPage(c.firstTab);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getContentSize().width, window->getContent()->getContentSize().width);
    // The alliance page's class depends on the player's membership, which this test does not set,
    // so it is checked in the next test.
    if (c.firstTab == HallSocialContactUI::kFriendTab) {
      EXPECT_NE(dynamic_cast<SocialFriendUI*>(page), nullptr);
    }
    closeWindow(window);
    // With the main view on top again, the next case can tap its bottom button.
    EXPECT_EQ(harness_.top<BaseView>(), main_);
  }
}

TEST_F(HallSocialWindowTest, AMembershipChangeSwapsTheAlliancePageAndAnnouncesJoinThenExitOnce) {
  // Starting from 0 makes the alliance tab build the join screen and makes the later id 12 count
  // as a join.
  PlayerInfo::instance(true)->setCbId(0);
  HallSocialContactUI* window = openWindow();
  ASSERT_NE(window, nullptr);
  std::vector<std::string> heard;
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  auto* joined = dispatcher->addCustomEventListener(HallSocialContactUI::kJoinClubEvent,
                                                    [&](engine::CustomEvent*) { heard.push_back("join"); });
  auto* left = dispatcher->addCustomEventListener(HallSocialContactUI::kExitClubEvent,
                                                  [&](engine::CustomEvent*) { heard.push_back("exit"); });

  // Without an alliance the alliance tab shows the join screen.
  window->getTabView()->selectTab(HallSocialContactUI::kAllianceTab);
  EXPECT_NE(dynamic_cast<BattleUnionJoinUI*>(window->getTabView()->getPage(HallSocialContactUI::kAllianceTab)),
            nullptr);

  sendMembership(12);
  EXPECT_EQ(PlayerInfo::instance(true)->getCbId(), 12);
  // The page is fetched again because the event replaced it; a pointer taken before sendMembership
  // would be to the dropped join screen.
  engine::Node* member = window->getTabView()->getPage(HallSocialContactUI::kAllianceTab);
  EXPECT_NE(dynamic_cast<BattleUnionUI*>(member), nullptr) << "rebuilt at once on the shown tab";
  ASSERT_NE(member, nullptr);
  // A parent shows that the new page was put into the window's node tree and not merely created.
  EXPECT_EQ(member->getParent() != nullptr, true);
  EXPECT_EQ(window->getTabView()->getCurrTabSeleteId(), HallSocialContactUI::kAllianceTab);
  EXPECT_EQ(harness_.top<HallSocialContactUI>(), window) << "the window stays";

  sendMembership(0);
  EXPECT_EQ(PlayerInfo::instance(true)->getCbId(), 0);
  EXPECT_NE(dynamic_cast<BattleUnionJoinUI*>(window->getTabView()->getPage(HallSocialContactUI::kAllianceTab)),
            nullptr);
  // Comparing the whole vector checks order and number together: a join announced twice would give
  // three entries and fail. The check stands before the change to 7, which is not part of this
  // sequence.
  EXPECT_EQ(heard, (std::vector<std::string>{"join", "exit"}));

  // On the friends tab a change only drops the alliance page; it is built anew on its next selection.
  window->getTabView()->selectTab(HallSocialContactUI::kFriendTab);
  sendMembership(7);
  EXPECT_EQ(window->getTabView()->getCurrTabSeleteId(), HallSocialContactUI::kFriendTab);
  window->getTabView()->selectTab(HallSocialContactUI::kAllianceTab);
  EXPECT_NE(dynamic_cast<BattleUnionUI*>(window->getTabView()->getPage(HallSocialContactUI::kAllianceTab)), nullptr);

  // Deep links: an empty path changes nothing, {0} selects the friends tab.
  window->selectMenuWithTabs({}, nullptr);
  EXPECT_EQ(window->getTabView()->getCurrTabSeleteId(), HallSocialContactUI::kAllianceTab);
  window->selectMenuWithTabs({0}, nullptr);
  EXPECT_EQ(window->getTabView()->getCurrTabSeleteId(), HallSocialContactUI::kFriendTab);

  // Both lambdas write to heard, a local vector, which is why the listeners come off the
  // dispatcher before the function ends.
  dispatcher->removeEventListener(joined);
  dispatcher->removeEventListener(left);
  closeWindow(window);
  // TearDown does not reset PlayerInfo's alliance id, so the 7 set above is put back to 0 here.
  PlayerInfo::instance(true)->setCbId(0);
}

}  // namespace
