// The two login replies as the servers send them, through the state machine:
// the main server's table of outcomes (refusal, no data, forced update, the
// members stored) and the game server's 31 members from one full fixture,
// its refusal and a reply without "Source".
#include <gtest/gtest.h>

#include "Common/PopUpViewManager.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "Common/component/ControlButtonBase.h"
#include "app/ControllerLinks.h"
#include "app/GameController.h"
#include "app/HallSceneLinks.h"
#include "engine/events/EventDispatcher.h"
#include "engine/widgets/Control.h"
#include "foundation/TimeLog.h"
#include "info/PlayerInfo.h"
#include "info/SettingInfo.h"
#include "login/LoginTestSupport.h"
#include "network/LagReport.h"
#include "support/ToastProbe.h"

namespace {

using logintest::LoginTest;

// One row of the main login's outcomes. The body is the whole reply, status included, so a row can
// also leave "data" out altogether.
struct MainCase {
  const char* name;
  const char* body;
  int state;           // where the login stands once the reply is handled
  int forcedUpdates;   // "event_show_force_update" posted
  const char* gameUrl; // PlayerInfo::g_serverUrl afterwards ("-": untouched)
  // Empty when the reply has no "UserFromUrl". It is stored even when the login stops for a forced
  // update, because the player then needs the address.
  const char* downloadUrl;
};

void PrintTo(const MainCase& row, std::ostream* out) { *out << row.name; }

class MainReplyTest : public LoginTest, public ::testing::WithParamInterface<MainCase> {};

TEST_P(MainReplyTest, TheReplyDecidesWhereTheLoginGoes) {
  const MainCase& row = GetParam();
  servers_.main().answerBody("10001", row.body);
  // The marker tells an untouched address from one overwritten with an empty string: a reply that
  // goes on without "URL" leaves "", while one that stops leaves "-".
  PlayerInfo::g_serverUrl = "-";
  int forced = 0;
  auto* listener = h().director().getEventDispatcher()->addCustomEventListener(
      LoginManager::kForceUpdateEvent, [&](engine::CustomEvent*) { ++forced; });
  LoginUI::initManager();
  ASSERT_TRUE(h().settleHttp());
  // A tenth of a second is enough for the reply to be handled, but stays short of the one-second
  // wait before the game login, so a successful row is still seen in state 5.
  h().step(0.1);
  EXPECT_EQ(state(), row.state);
  EXPECT_EQ(forced, row.forcedUpdates);
  EXPECT_EQ(PlayerInfo::g_serverUrl, row.gameUrl);
  EXPECT_EQ(PlayerInfo::instance(true)->getDownLoadingUrl(), row.downloadUrl);
  EXPECT_EQ(LoginManager::getLoginedFlag(), row.state == 5 ? 1 : 0);
  // The listener captures the local counter by reference and must be gone before the test returns.
  h().director().getEventDispatcher()->removeEventListener(listener);
}

// Only "State" 0 forces the update: its row posts the event, stays in state 4 and ignores its
// "URL" of "x". A "State" of 1, or none at all as in the last row, goes on to 5. A missing member
// must therefore not be read as 0. Without "data" the login also stays in 4, but posts nothing.
INSTANTIATE_TEST_SUITE_P(
    Replies, MainReplyTest,
    ::testing::Values(
        MainCase{"no_data", R"({"status":{"flag":0}})", 4, 0, "-", ""},
        MainCase{"forced_update", R"({"status":{"flag":0},"data":{"State":0,"UserFromUrl":"http://dl/new","URL":"x"}})",
                 4, 1, "-", "http://dl/new"},
        MainCase{"state_1_goes_on", R"({"status":{"flag":0},"data":{"State":1,"UserFromUrl":"http://dl/new"}})", 5, 0,
                 "", "http://dl/new"},
        MainCase{"no_url_still_goes_on", R"({"status":{"flag":0},"data":{"Token":"t"}})", 5, 0, "", ""}),
    [](const ::testing::TestParamInfo<MainCase>& info) { return std::string(info.param.name); });

TEST_F(LoginTest, MainReplyMembersAreStoredUserIdsPast31BitsExactlyLagReportsFollowNetLog) {
  // Opened beforehand, so that finding it closed afterwards proves the reply switched it off.
  LagReport::instance(true)->setOpen(true);
  LoginUI::initManager();
  ASSERT_TRUE(reach(5));
  PlayerInfo* player = PlayerInfo::instance(true);
  // 3000000000 is above 2147483647, the largest signed 32-bit value, so a narrower conversion
  // anywhere on the way would change it.
  EXPECT_EQ(player->getUserId(), 3000000000LL);
  EXPECT_EQ(player->getServerToken(), testsupport::LoginServers::kMainToken);
  EXPECT_EQ(player->getThreeToken(), testsupport::LoginServers::kMainToken);
  EXPECT_EQ(player->getThreePUid(), "puid-desktop");
  EXPECT_FALSE(LagReport::instance(true)->isOpen());
}

TEST_F(LoginTest, ARefusedDeviceIdLoginRestartsOnlyOnceThePlayerConfirmsTheBox) {
  servers_.main().answerBody("10001", R"({"status":{"flag":2,"content":"refused"}})");
  LoginUI::initManager();
  ASSERT_TRUE(h().settleHttp());
  // Two seconds is longer than the login's own one-second steps, so a restart or second request
  // that was merely delayed would show up in the checks below.
  h().step(2.0);
  // The toast of Model and a box; no restart by itself, no second login.
  EXPECT_EQ(testsupport::toastRecords().size(), 1u);
  auto* box = h().top<CommonMessageBoxUI>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(state(), 4);
  EXPECT_EQ(callsOf("main", "10001").size(), 1u);
  testsupport::tap(box->getOkButton());
  EXPECT_EQ(h().controller().getSceneType(), GameController::SceneType_Loading);
  EXPECT_EQ(LoginManager::getLoginedFlag(), 0);
}

// The upper modules' answers the game login reaches: the tutorial numbers of
// mission codes, and the running drawing research.
class RecordingLinks : public ControllerLinks, public HallSceneLinks {
 public:
  void setNovice(int id) override { novices.push_back(id); }
  // Mission codes 11 and 12 have tutorial numbers, any other code gives 0. The game reply's "MI"
  // list is built around these values.
  int getNoviceId(int key) override { return key == 11 ? 3 : key == 12 ? 5 : 0; }
  void setDrawDesinginginfo(int id, int seconds) override { drawing = {id, seconds}; }
  std::vector<int> novices;
  // Neither number occurs in the fixture, so a drawing that was never reported cannot pass for one
  // that was.
  std::pair<int, int> drawing{-1, -1};
};

TEST_F(LoginTest, GameReplyFillsTheStoresWithItsMembers) {
  // The links live on this test's stack and are installed by address. They must be in place before
  // the login starts, and are uninstalled before the checks so that no later call reaches them
  // after the test ends.
  RecordingLinks links;
  ControllerLinks::install(&links);
  HallSceneLinks::install(&links);
  // The members are given bare here, unlike answerBody in the refusals, which takes a body with
  // its own status. Ids arrive as text ("PId", "SId", "CId") and most other values as numbers, so
  // both forms are covered.
  servers_.game().answer(
      "10001",
      R"({"PK":"pk-9","Time":1767225600,"DMC":77,"SPK":"spk-9","PId":"9007199254740993","SId":"12","CId":"13",)"
      R"("NN":"Nick","Coin":{"1":100,"2":200,"3":300},"PP":4,"LV":9,"GURL":"http://msg","GPK":"gpk-9","SEX":2,)"
      R"("CULF":1,"TODO":{},"NNC":3,"PTO":6,"PTF":7,"TID":0,"PD":8,"TN":"t","TimeZone":8,)"
      R"("BBOX":{"MCL":10,"UCL":2,"NCL":3},"DRW":{"ID":5,"TM":60},)"
      R"("MI":[{"MC":"11","ST":"1"},{"MC":"12","ST":"2"},{"MC":"99","ST":"1"},{"MC":"12","ST":"1"}],)"
      R"("Source":{"host":"http://upd","passkey":"pass-9"},"SnsShare":"http://share","SnsIcon":"http://icon",)"
      R"("PVE":1010,"Socket":{"host":"10.0.0.5:9100","port":9100}})");
  LoginUI::initManager();
  ASSERT_TRUE(reach(5));
  // Just over the second that state 5 waits before it sends the game login. The reply then takes
  // the login through 7 straight on to 8.
  h().step(1.02);
  ASSERT_TRUE(reach(8));
  // The flag is static and outlives this test, so leaving it on would affect the tests that run
  // after it.
  TimeLog::logOpen = false;
  ControllerLinks::install(nullptr);
  HallSceneLinks::install(nullptr);
  PlayerInfo* player = PlayerInfo::instance(true);
  EXPECT_EQ(player->getPKey(), "pk-9");
  EXPECT_EQ(player->getLoadingTime(), 1767225600);
  EXPECT_EQ(player->getDMCTime(), 77);
  EXPECT_EQ(player->getSPK(), "spk-9");
  // Past 2^53: converted from the digits, never through a double.
  EXPECT_EQ(player->getPlayerId(), 9007199254740993LL);
  EXPECT_EQ(player->getServerId(), 12);
  EXPECT_EQ(player->getChatServerId(), 13);
  EXPECT_EQ(player->getNick(), "Nick");
  // "Coin" is keyed by currency number: 1 is diamonds, 2 crystals, 3 gold. Three different amounts
  // make a swapped pair visible.
  EXPECT_EQ(player->getDiamond(), 100);
  EXPECT_EQ(player->getCrystal(), 200);
  EXPECT_EQ(player->getGold(), 300);
  EXPECT_EQ(player->getPlatformId(), 1);
  EXPECT_EQ(player->getMilitaryRank(), 4);
  EXPECT_EQ(player->getGrowUpLv(), 9);
  EXPECT_EQ(player->getMsgServerHost(), "http://msg");
  EXPECT_EQ(player->getMsgServerToken(), "gpk-9");
  EXPECT_EQ(player->getSex(), 2);
  EXPECT_EQ(player->getChangeNickSum(), 3);
  EXPECT_EQ(player->getHead(), 6);
  EXPECT_EQ(player->getHeadWindow(), 7);
  EXPECT_EQ(player->getTitlePD(), 8);
  EXPECT_EQ(SettingInfo::instance(true)->getTimeZone(), 8);
  EXPECT_DOUBLE_EQ(SettingInfo::instance(true)->getServerTime(), 1767225600.0);
  EXPECT_EQ(player->getBattleBoxLimit(), 10);
  EXPECT_EQ(player->getBattleBoxOpenSum(), 2);
  EXPECT_EQ(player->getBattleBoxCanOpenSum(), 3);
  EXPECT_EQ(links.drawing, (std::pair<int, int>(5, 60)));
  // 0 first, then each qualifying element: the later one wins.
  EXPECT_EQ(links.novices, (std::vector<int>{0, 3, 5}));
  EXPECT_EQ(PlayerInfo::g_updateSeverUrl, "http://upd");
  EXPECT_EQ(player->getUpdateKey(), "pass-9");
  EXPECT_EQ(player->getShareUrl(), "http://share");
  EXPECT_EQ(player->getShareImgUrl(), "http://icon");
  EXPECT_EQ(player->getClearanceCampaign(), 1010);
  // "addr:port" keeps the address, so the hall connects.
  EXPECT_EQ(player->getSocketHost(), "10.0.0.5");
  EXPECT_EQ(player->getSocketPort(), 9100);
  // The ping host takes the address with the port already cut off, the same as the socket host.
  EXPECT_EQ(player->getPingHost(), "10.0.0.5");
}

TEST_F(LoginTest, AGameReplyWithoutFrameOrTitleSetsFrameOneAndAnEmptyTitle) {
  servers_.game().answer("10001", R"({"PK":"pk-9","PId":"1","Source":{"host":"h","passkey":"k"}})");
  // Old values are planted so that the checks see them replaced. If absent members were just
  // skipped, "old" and 4 would survive from the previous player.
  PlayerInfo::instance(true)->setTitle("old");
  PlayerInfo::instance(true)->setHeadWindow(4);
  LoginUI::initManager();
  ASSERT_TRUE(reach(5));
  h().step(1.02);
  ASSERT_TRUE(reach(8));
  EXPECT_EQ(PlayerInfo::instance(true)->getHeadWindow(), 1);
  EXPECT_EQ(PlayerInfo::instance(true)->getTitle(), "");
  EXPECT_EQ(PlayerInfo::instance(true)->getTitleId(), 0);
}

TEST_F(LoginTest, ARefusedGameLoginShowsOneToastAndABoxWhoseConfirmLogsOut) {
  servers_.game().answerBody("10001", R"({"status":{"flag":2,"content":"no"}})");
  LoginUI::initManager();
  ASSERT_TRUE(reach(5));
  h().step(1.02);
  ASSERT_TRUE(h().settleHttp());
  h().frame();
  EXPECT_EQ(testsupport::toastRecords().size(), 1u);
  auto* box = h().top<CommonMessageBoxUI>();
  ASSERT_NE(box, nullptr);
  // The refusal leaves the state at 5 and the logout waits for the player. Confirming sets 12,
  // which clears the way back to the loading scene.
  EXPECT_EQ(state(), 5);
  testsupport::tap(box->getOkButton());
  EXPECT_EQ(states().back(), 12);
  EXPECT_EQ(h().controller().getSceneType(), GameController::SceneType_Loading);
}

TEST_F(LoginTest, AGameLoginWithoutAnswerTwiceGivesTheBoxThatLogsOut) {
  servers_.setSilent("game");
  LoginUI::initManager();
  ASSERT_TRUE(reach(5));
  h().step(1.02);
  // The request must have reached the server before the clock is moved; otherwise the jump would
  // come before the time-out it is meant to expire.
  ASSERT_TRUE(h().pump([&] { return callsOf("game", "10001").size() == 1; }));
  // The read time-out, the one retry, its time-out.
  h().clock().advanceMicroseconds(61000000);
  ASSERT_TRUE(h().pump([&] { return callsOf("game", "10001").size() == 2; }));
  // The first time-out is retried silently, and only the second one brings up the box. The clock
  // is stepped by 61 seconds each time, so the test does not really wait.
  EXPECT_EQ(h().top<CommonMessageBoxUI>(), nullptr);
  h().clock().advanceMicroseconds(61000000);
  ASSERT_TRUE(h().pump([&] { return h().top<CommonMessageBoxUI>() != nullptr; }));
  EXPECT_EQ(state(), 5);
  testsupport::tap(h().top<CommonMessageBoxUI>()->getOkButton());
  EXPECT_EQ(h().controller().getSceneType(), GameController::SceneType_Loading);
  // The silent server still holds the unanswered requests, and they are let go before the fixture
  // is torn down.
  servers_.http().releaseHeld();
}

TEST_F(LoginTest, WithoutSourceTheUpdateCheckFailsWithCodeZeroAndRestartsOnlyAfterTheBox) {
  ASSERT_TRUE(reachUpdateCheckWithoutAddress());
  auto* box = failedUpdateCheckBox();
  EXPECT_TRUE(log_.contains("update failed, code 0"));
  EXPECT_EQ(state(), 8);
  ASSERT_NE(box, nullptr);
  // With no address to ask, the check fails before any request leaves, which is why the update
  // server has heard nothing. The state stays at 8 until the box is confirmed.
  EXPECT_EQ(callsOf("update", "101001").size(), 0u);
  testsupport::tap(box->getOkButton());
  EXPECT_EQ(h().controller().getSceneType(), GameController::SceneType_Loading);
}

}  // namespace
