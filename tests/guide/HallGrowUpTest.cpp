// The grow-up window reached from the real hall, as the hall tour plays it:
// the battle tab's first shortcut opens view 27, its achievements tab lists
// the scenario's achievements, one claim shows the award box and closes dot 2
// once the server has nothing left, and the return button goes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/TabView.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "guide/GameInstallation.h"
#include "guide/GuideManage.h"
#include "info/RedPointInfo.h"
#include "HallScreenTeardown.h"
#include "support/HallHarness.h"
#include "support/HallScenario.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/AchievementUI/AchievementView.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/HallGrowUpUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallMainUI.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatListData.h"
#include "ui/Panels/hallUI/HallMainUI/HallNetWork.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatPlayerListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatWorldListener.h"

namespace {

using testsupport::find;
using testsupport::tap;

class HallGrowUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameInstallation::install();
    // The canned answers are set before the hall opens, so the requests made on entry already find
    // them.
    harness_.reply("10002", testsupport::hallDataJson(1767225600LL));
    harness_.reply("20501", testsupport::achievementListJson());
    // Until 20502 is called, 20501 gives the first list; afterwards it gives the list after the
    // claim. That change is what lets the dot close.
    harness_.game().answerAfterCall("20501", "20502", testsupport::achievementListAfterClaimJson());
    harness_.reply("20502", "{}");
    harness_.openHall();
    main_ = harness_.top<HallMainUI>();
    // A fatal failure in SetUp skips the test body, so the test can use main_ without a null
    // check. TearDown still runs.
    ASSERT_NE(main_, nullptr);
  }
  void TearDown() override {
    leaveHall(harness_);
    // The dots live in a singleton that outlasts the fixture. Without this, a dot opened here
    // would still be open in the next test.
    Singleton<RedPointInfo>::singletonClearFunc();
  }
  // Plays half a second, waits for the HTTP answers, then draws one more frame so the screens can
  // act on them. The ASSERT leaves only this helper, not the test that called it.
  void settle() {
    harness_.step(0.5);
    ASSERT_TRUE(harness_.settleHttp());
    harness_.frame();
  }

  testsupport::HallHarness harness_;
  HallMainUI* main_ = nullptr;
};

TEST_F(HallGrowUpTest, TheShortcutOpensTheWindowWhoseAchievementClaimClosesTheDot) {
  // The dot is opened before the tap because the window picks its starting tab from the dots as it
  // opens.
  RedPointInfo::instance(true)->openRedPoint(AchievementView::kRedPoint);
  ASSERT_TRUE(tap(find(main_->getBattleTab(), "m_shortcutBtn0")));
  settle();
  auto* window = harness_.top<HallGrowUpUI>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getViewID(), HallGrowUpUI::kViewId);
  EXPECT_EQ(window->getTabView()->getCurrTabSeleteId(), HallGrowUpUI::kAchievementTab) << "only dot 2 shows";
  EXPECT_TRUE(harness_.callsOf("20502").empty());
  auto* page = dynamic_cast<AchievementView*>(window->getTabView()->getPage(HallGrowUpUI::kAchievementTab));
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->getEntries().size(), 3u);
  EXPECT_EQ(page->getEntries()[0].achieveId, 1);
  EXPECT_TRUE(page->getEntries()[0].claimable);
  EXPECT_NE(RedPointInfo::instance(true)->getInfo(AchievementView::kRedPoint), 0);

  ASSERT_TRUE(tap(find(window, "m_headToButton")));
  // Two rounds are played: one for the claim's answer, one for the fresh list and the award box
  // that follow it.
  settle();
  settle();
  ASSERT_EQ(harness_.callsOf("20502").size(), 1u);
  EXPECT_EQ(harness_.callsOf("20502")[0].param, R"({"AC":1})");
  auto* box = harness_.top<CommonMessageBoxUI>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getMsgType(), 5);
  EXPECT_EQ(RedPointInfo::instance(true)->getInfo(AchievementView::kRedPoint), 0);
  // The page pointer from before the claim is read again, so the entries must have been refreshed
  // in the same page.
  EXPECT_FALSE(page->getEntries()[0].claimable);

  // The box lies above the window and has to go before the return button can be tried.
  box->popSelfFromViewStack();
  settle();
  ASSERT_EQ(harness_.top<HallGrowUpUI>(), window);
  ASSERT_TRUE(tap(find(window, "m_rtnButton")));
  settle();
  EXPECT_EQ(harness_.top<HallMainUI>(), main_);
}

}  // namespace
