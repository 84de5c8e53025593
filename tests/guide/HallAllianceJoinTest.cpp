// Joining an alliance from the hall: the social window's join page applies,
// the message server grants the application at once, and the member page
// takes the join page's place, the hall announces the new membership and the
// alliance chat's login is renewed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/EffectsLayer.h"
#include "app/GameController.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/widgets/TableViewCell.h"
#include "guide/GameInstallation.h"
#include "HallScreenTeardown.h"
#include "info/BattleUnionJoinInfo.h"
#include "info/PlayerInfo.h"
#include "support/HallHarness.h"
#include "ui/Panels/hallUI/HallMainUI/HallMainUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinCell.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionPages.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatClubListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallSocialContactUI.h"

namespace {

using testsupport::tap;

// Fixture for a player who starts without an alliance. The harness holds the scripted server
// answers, and whatever a test changes in the process-wide singletons has to be undone in
// TearDown, because later tests share them.
class HallAllianceJoinTest : public ::testing::Test {
 protected:
  // The alliance id is 0 and the answers are scripted before the hall opens, so no request made
  // while opening goes out ahead of its answer.
  void SetUp() override {
    GameInstallation::install();
    PlayerInfo::instance(true)->setCbId(0);
    harness_.replyBody("1102", R"({"status":{"flag":1},"data":{"LS":[{"CID":5,"CNN":"Iron","CPT":1,"CNUM":3,)"
                               R"("CJP":0,"JID":0,"AID":0,"AVGP":1200}],"CFG":{"CN":{"Min":4,"Max":12},"JP":0},"IT":[]}})");
    // CID 5 is also the alliance in the single row of the 1102 list, so the id the player ends up
    // with can be checked against 5.
    harness_.replyBody("1201", R"({"status":{"flag":1},"data":{"F":0,"CID":5}})");
    harness_.reply("1202", R"({"LS":[]})");
    harness_.openHall();
    ChatClubListener::instance(true);
  }
  // The hall is left first, so the singletons are cleared only after leaveHall has run.
  void TearDown() override {
    leaveHall(harness_);
    Singleton<ChatClubListener>::singletonClearFunc();
    Singleton<BattleUnionJoinInfo>::singletonClearFunc();
    PlayerInfo::instance(true)->setCbId(0);
  }
  void settle() { harness_.settle(); }

  testsupport::HallHarness harness_;
};

TEST_F(HallAllianceJoinTest, AGrantedApplicationSwapsInTheMemberPageAndStartsTheAllianceChat) {
  HallMainUI* main = harness_.top<HallMainUI>();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(tap(main->getBottomButton(2)));
  settle();
  HallSocialContactUI* window = harness_.top<HallSocialContactUI>();
  ASSERT_NE(window, nullptr);
  window->getTabView()->selectTab(HallSocialContactUI::kAllianceTab);
  settle();
  // Both join page and member page sit under the same tab index, so the cast is what tells which
  // one is in place.
  auto* page = dynamic_cast<BattleUnionJoinUI*>(window->getTabView()->getPage(HallSocialContactUI::kAllianceTab));
  ASSERT_NE(page, nullptr);
  engine::TableViewCell* cell = page->getList()->getMainTableView()->cellAtIndex(0);
  auto* row = cell ? dynamic_cast<BattleUnionJoinCell*>(cell->getChildByTag(BattleUnionJoinList::kRowTag)) : nullptr;
  ASSERT_NE(row, nullptr);

  std::vector<std::string> heard;
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  auto* joined = dispatcher->addCustomEventListener(HallSocialContactUI::kJoinClubEvent,
                                                    [&](engine::CustomEvent*) { heard.push_back("join"); });
  // Counted before the tap, so renewals already made do not matter: the test expects exactly one
  // more.
  const size_t renewals = harness_.callsOf(GameController::kRenewLoginRequest).size();
  tap(row->getApplyBtn());
  settle();
  // The listener captures the local vector by reference, so it must be gone before the test body
  // ends.
  dispatcher->removeEventListener(joined);

  EXPECT_EQ(PlayerInfo::instance(true)->getCbId(), 5);
  // The page is fetched from the tab view again, since the join page and its row held above have
  // been replaced by now.
  EXPECT_NE(dynamic_cast<BattleUnionUI*>(window->getTabView()->getPage(HallSocialContactUI::kAllianceTab)), nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"join"}));
  EXPECT_EQ(harness_.callsOf(GameController::kRenewLoginRequest).size(), renewals + 1)
      << "the alliance chat's login is renewed";
}

}  // namespace
