// The match server's login statuses open the real screens through the
// installed answers: each at most once, the ready check started over with a
// new room type, the competition without its socket request.
#include <gtest/gtest.h>

#include <string>

#include "Common/PopUpViewManager.h"
#include "Common/viewCorrelation/CommonPanel.h"
#include "app/GameController.h"
#include "engine/base/Director.h"
#include "guide/GuideControllerLinks.h"
#include "info/PlayerInfo.h"
#include "support/LoopbackGameServer.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatListData.h"
#include "ui/Panels/hallUI/HallMainUI/HallNetWork.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatPlayerListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatWorldListener.h"
#include "ui/Panels/hallUI/MatchScreens.h"

namespace {

using testsupport::LoopbackGameServer;

// Feeds login results straight into the controller, with no match server connected, and looks at
// which views end up on the stack.
class ControllerScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_.openScreenScene();
    GuideControllerLinks::install();
  }
  void TearDown() override {
    // The views go first, while the controller and its links still exist. The singletons after
    // them live as long as the process, so state left in them would leak into the next test.
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    Singleton<GameController>::singletonClearFunc();
    // What the hall main view starts: the hall pushes and the chat listeners.
    Singleton<HallNetWork>::singletonClearFunc();
    Singleton<ChatWorldListener>::singletonClearFunc();
    Singleton<ChatPlayerListener>::singletonClearFunc();
    Singleton<HallMiniChatListData>::singletonClearFunc();
    ControllerLinks::install(nullptr);
  }
  static engine::Director& director() { return *engine::Director::getInstance(); }
  // Plays one login result. The heartbeat is stopped straight afterwards so that it does not run
  // on during the rest of the test.
  static void login(int32_t roomType, int32_t status) {
    std::string message = LoopbackGameServer::matchLoginResult(roomType, 1, status);
    GameController::instance(false)->recvMatchLoginIn(&message[0], static_cast<unsigned>(message.size()));
    GameController::instance(false)->stopMatchHeatBeat();
  }
  // Counts through all panels, because a lookup by id would not reveal a second copy of the same
  // screen. A panel without a base view adds 0.
  static size_t viewsWithId(int id) {
    size_t count = 0;
    for (const CommonPanel* panel : PopUpViewManager::instance(true)->getPanels()) {
      count += panel->getBaseView() && panel->getBaseView()->getViewID() == id;
    }
    return count;
  }
  static BaseView* view(int id) { return PopUpViewManager::instance(true)->getViewById(id); }

  testsupport::ScreenHarness harness_;
};

// Statuses 1 and 7 share view 47, and status 1 comes again at the end with other screens opened in
// between. The count must stay at one each time.
TEST_F(ControllerScreensTest, EachStatusOpensItsScreenOnce) {
  const struct {
    int32_t status;
    int viewId;
  } cases[] = {{1, 47}, {3, 42}, {5, 13}, {6, 38}, {7, 47}, {9, 67}, {1, 47}};
  for (const auto& c : cases) {
    login(101, c.status);
    EXPECT_EQ(viewsWithId(c.viewId), 1u) << c.status;
  }
  EXPECT_NE(dynamic_cast<TeamMatchUI*>(view(47)), nullptr);
  EXPECT_EQ(PlayerInfo::instance(true)->getReconnectFlag(), 0);
}

TEST_F(ControllerScreensTest, TheReadyCheckStartsOverAndTheCompetitionOpensWithoutItsRequest) {
  login(201, 10);
  auto* prepare = dynamic_cast<PrepareUI*>(view(12));
  ASSERT_NE(prepare, nullptr);
  EXPECT_EQ(prepare->getRoomType(), 201);
  login(301, 10);
  EXPECT_EQ(viewsWithId(12), 1u);
  // Read through the pointer taken before the second login: the open screen was given the new room
  // type, not replaced by another.
  EXPECT_EQ(prepare->getRoomType(), 301);
  // Started over: the player alone, on the six heads of room type 301.
  EXPECT_EQ(prepare->getRoomPlayers().size(), 1u);
  EXPECT_EQ(prepare->getOwnHeads().size() + prepare->getEnemyHeads().size(), 6u);

  login(301, 12);
  auto* competition = dynamic_cast<CompetitionMatchUI*>(view(85));
  ASSERT_NE(competition, nullptr);
  // The login opens the hub with the flag off, so a season reply will not send the
  // competition-room request from here.
  EXPECT_FALSE(competition->getReqSocket());
  // Status 13 leads to the same view as 12, so the open one is kept.
  login(301, 13);
  EXPECT_EQ(viewsWithId(85), 1u);
  EXPECT_EQ(PlayerInfo::instance(true)->getReconnectFlag(), 8);
}

TEST_F(ControllerScreensTest, AStatusOfZeroOrLessClosesEveryScreenAboveTheHallsMain) {
  HallMainUI::showUI()->pushSelfToViewStack();
  // Both sides of the limit are tried, 0 itself and a negative value. The first round ends with
  // the main view alone, which is where the second has to begin.
  for (const int32_t status : {0, -1}) {
    SCOPED_TRACE(status);
    login(101, 1);
    login(101, 3);
    // The hall's main view plus the two screens just opened; the next login must take away both
    // and leave the main view.
    ASSERT_EQ(PopUpViewManager::instance(true)->getPanels().size(), 3u);
    login(101, status);
    EXPECT_EQ(PopUpViewManager::instance(true)->getPanels().size(), 1u);
    EXPECT_EQ(PopUpViewManager::instance(true)->getTopView()->getViewID(), HallMainUI::kViewId);
  }
}

}  // namespace
