// The login screens driven as a player meets them, against the routed
// loopback servers: the login screen's notice request and the board it
// opens, the progress bar on the stepped director, and the update screen's
// choice between asking and starting, its texts and its error boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/UnitProgressBar.h"
#include "Common/component/WebViewUI.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "Common/viewCorrelation/CommonPanel.h"
#include "app/GameController.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/http/HttpClient.h"
#include "engine/label/Label.h"
#include "engine/platform/Application.h"
#include "engine/platform/SettingsStore.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/WebView.h"
#include "info/ClientInfo.h"
#include "info/PlayerInfo.h"
#include "login/LoginTestSupport.h"
#include "login/NoticeUI.h"
#include "login/UpdateResUI.h"
#include "network/UpdateResManager.h"

namespace {

using logintest::LoginTest;

// Adds the process-wide leftovers to the login fixture: which notice boards were already shown and
// which links were opened. Both are cleared before and after each test, so a test neither inherits
// them nor passes them on.
class LoginScreenTest : public LoginTest {
 protected:
  // The base goes first because it builds the harness and servers that the helpers below use.
  // TearDown mirrors this and calls the base last.
  void SetUp() override {
    LoginTest::SetUp();
    NoticeUI::resetShown();
    engine::Application::clearOpenedUrls();
  }
  void TearDown() override {
    NoticeUI::resetShown();
    engine::Application::clearOpenedUrls();
    LoginTest::TearDown();
  }
  // Opens the login screen and waits for the notice reply's handling.
  LoginUI* openLogin() {
    // Counted before the screen opens, because calls add up over a test that opens the screen
    // several times: after two earlier requests the wait is for a third.
    const size_t asked = callsOf("main", "10003").size();
    LoginUI* screen = LoginUI::showUI();
    EXPECT_NE(screen, nullptr);
    // The server sees the request before the screen has handled the reply, so both conditions are
    // needed. The count is compared for equality, so a surplus request fails here as well.
    EXPECT_TRUE(h().pump([&] { return callsOf("main", "10003").size() == asked + 1 && !screenWaiting(); }));
    return screen;
  }
  // No current screen counts as not waiting, so the wait in openLogin also ends if the login has
  // already closed its screen.
  bool screenWaiting() {
    LoginUI* screen = LoginUI::current();
    return screen && screen->isNoticePending();
  }
  // Compares by order, so a login that has already run past CHECK_LOGIN still counts as started.
  bool loginStarted() { return state() >= LoginManager::CHECK_LOGIN; }
  NoticeUI* board() { return h().top<NoticeUI>(); }
  float marker(LoginUI* screen) { return screen->getProgressMarker()->getPosition().x; }
  // A signed-in player whose update server offers one table archive of 100
  // bytes, on a network that is not free.
  void serveOneTableArchive() {
    // The update tests open the update screen without a login, so the addresses and keys are set
    // by hand here. The 100 bytes stay far below the size at which the screen asks, so the
    // download begins by itself.
    PlayerInfo* player = PlayerInfo::instance(true);
    PlayerInfo::g_updateSeverUrl = servers_.url("update");
    PlayerInfo::g_serverUrl = servers_.url("game");
    player->setUpdateKey(testsupport::LoginServers::kUpdateKey);
    player->setPKey(testsupport::LoginServers::kPlayerKey);
    ClientInfo::instance(false)->setNetworkStatus(1, true);
    // One version in the list means one archive: the check "101001" is followed by a single
    // "101002", whose file is logged as csv_1.zip.
    servers_.update().answer("101001", R"({"CVer":[1],"CS":100})");
  }
};

TEST_F(LoginScreenTest, TheNoticeRequestComesFirstWithTheDeviceAndTheLoginFollows) {
  servers_.main().answer("10003", R"({"DemoSign":1})");
  // The open count is compared with a starting value, so screens opened by earlier tests in the
  // process do not matter.
  const int opened = LoginUI::getOpenCount();
  LoginUI* screen = openLogin();
  EXPECT_EQ(LoginUI::getOpenCount(), opened + 1);
  // A second opening returns the same screen and asks nothing more.
  EXPECT_EQ(LoginUI::showUI(), screen);
  EXPECT_EQ(LoginUI::getOpenCount(), opened + 1);
  // Reaching this state means the main login has been answered, so both requests are in the
  // server's order list by now.
  ASSERT_TRUE(reach(LoginManager::LINK_MAIN_SERVER_DONE));
  // The notice before the main login (the screen's step report may come between).
  const auto order = servers_.order();
  const auto notice = std::find(order.begin(), order.end(), "main 10003");
  const auto login = std::find(order.begin(), order.end(), "main 10001");
  // Both ends are ruled out first: if the login were missing, its iterator would be the end and
  // the "less than" below would hold for the wrong reason.
  ASSERT_NE(notice, order.end());
  ASSERT_NE(login, order.end());
  EXPECT_LT(notice, login);
  EXPECT_EQ(std::count(order.begin(), order.end(), "main 10003"), 1);
  // The parameter is compared as one text, so the order of the keys and the bare number of
  // LoginModel count too. The two device ids are those set in LoginTest::SetUp.
  EXPECT_EQ(callsOf("main", "10003").at(0).param,
            std::string(R"({"PlatformId":")") + machine().getPlatformId() + R"(","UserFrom":")" +
                machine().getUserForm() + R"(","LoginModel":)" + std::to_string(LoginManager::getLoginModel()) +
                R"(,"LoginVersion":")" + PlayerInfo::g_loginVersion +
                R"(","Alias":"udid-4417","UserAlias":{"PowerENCID":"imei-8820"}})");
  EXPECT_TRUE(LoginUserInfo::instance(true)->getLoginPathCanImei());
  // The machine is the screen's child, so its timers run with the screen.
  EXPECT_EQ(machine().getParent(), screen);
  // A reply without a "PNT" object opens no board, even though its DemoSign is accepted.
  EXPECT_EQ(board(), nullptr);
}

// One notice reply with what must hold at two moments: once the reply is handled, and after the
// board's button was tapped. Where no button can be tapped, the second set describes an unchanged
// screen, so loginAfterTap equals loginAtOnce there.
struct NoticeCase {
  const char* name;
  const char* body;         // the whole "10003" reply
  bool boardShown;
  // Also decides whether the test taps at all. It is checked only in rows that show a board.
  bool buttonShown;
  bool loginAtOnce;         // the login starts with the reply
  bool loginAfterTap;       // ... or after the board's button
  bool boardAfterTap;
  // Compared with the last link opened in the row.
  const char* openedLink;   // what the button opened ("" nothing)
  // Expected getLoginPathCanImei. The test presets the opposite value, so the handling of the
  // reply has to write it.
  bool canImei;
};

// Two groups matter here. A board holds the login back, and a forced one keeps holding it after
// the tap. A reply that cannot be used starts the login at once. The fields are judged in order: a
// DemoSign of the wrong type also discards the notice beside it, while a notice of the wrong type
// leaves a valid DemoSign in force.
const NoticeCase kNoticeCases[] = {
    {"no notice", R"({"status":{"flag":1},"data":{"DemoSign":1}})", false, false, true, true, false, "", true},
    {"empty notice", R"({"status":{"flag":1},"data":{"DemoSign":0,"PNT":{}}})", true, true, false, true, false, "",
     false},
    {"forced without link", R"({"status":{"flag":1},"data":{"PNT":{"TT":"Down","CT":"<p>x</p>","IE":1}}})", true,
     false, false, false, true, "", false},
    {"forced with link",
     R"({"status":{"flag":1},"data":{"PNT":{"TT":"New","BT":"Go","IE":1,"LK":"https://store.example/iv"}}})", true,
     true, false, false, true, "https://store.example/iv", false},
    {"normal with link",
     R"({"status":{"flag":1},"data":{"DemoSign":1,"PNT":{"TT":"News","BT":"OK","IE":0,"LK":"https://news.example/1"}}})",
     true, true, false, true, false, "https://news.example/1", true},
    {"data not an object", R"({"status":{"flag":1},"data":[1,2]})", false, false, true, true, false, "", false},
    {"DemoSign not an integer", R"({"status":{"flag":1},"data":{"DemoSign":"1","PNT":{"TT":"x"}}})", false, false,
     true, true, false, "", false},
    {"notice not an object", R"({"status":{"flag":1},"data":{"DemoSign":1,"PNT":"text"}})", false, false, true, true,
     false, "", true},
    {"refused", R"({"status":{"flag":2,"content":"closed for works"}})", false, false, true, true, false, "", false},
    {"not JSON", "<html>", false, false, true, true, false, "", false},
};

// The rows run in one test on one set of servers, so the loop itself restores what SetUp would
// give: no board shown before, no opened links, no login machine and no open views.
TEST_F(LoginScreenTest, TheNoticeReplyDecidesTheBoardAndWhenTheLoginStarts) {
  for (const NoticeCase& row : kNoticeCases) {
    SCOPED_TRACE(row.name);
    NoticeUI::resetShown();
    engine::Application::clearOpenedUrls();
    // Starts from the opposite of the expected value. The "refused" row, for example, begins with
    // true and must end with false, which a reply that is merely ignored would not achieve.
    LoginUserInfo::instance(true)->setLoginPathCanImei(!row.canImei);
    // The machine is taken out of its parent while current() still reaches it, and released
    // afterwards. A new one then starts below CHECK_LOGIN, which loginStarted needs to mean
    // anything.
    LoginManager::current()->removeFromParentAndCleanup(true);
    LoginManager::releaseInstance();
    // The last row's screen has to go: showUI returns a screen that is still open and sends no new
    // notice request, and openLogin would wait for one in vain.
    PopUpViewManager::instance(true)->removeAllViews();
    // answerBody sends the text as it stands, status part included, so a row can also be refused
    // or not be JSON at all.
    servers_.main().answerBody("10003", row.body);
    openLogin();
    EXPECT_EQ(board() != nullptr, row.boardShown);
    EXPECT_EQ(loginStarted(), row.loginAtOnce);
    EXPECT_EQ(LoginUserInfo::instance(true)->getLoginPathCanImei(), row.canImei);
    // Rows without a board skip this block, and the checks after it then confirm that nothing
    // changed.
    if (NoticeUI* shown = board()) {
      auto* button = dynamic_cast<ControlButtonBase*>(testsupport::find(shown, "m_btn"));
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(testsupport::isShown(button), row.buttonShown);
      // The page is the notice's HTML with an empty base URL.
      ASSERT_NE(shown->getWebView(), nullptr);
      ASSERT_FALSE(shown->getWebView()->getRequests().empty());
      EXPECT_EQ(shown->getWebView()->getRequests().back().kind, engine::WebView::Request::Kind::Html);
      EXPECT_EQ(shown->getWebView()->getRequests().back().baseUrl, "");
      // A hidden button is left alone: "forced without link" offers the player no way on, so the
      // board stays and the login does not start.
      if (row.buttonShown) testsupport::tap(button);
      h().frame();
    }
    EXPECT_EQ(loginStarted(), row.loginAfterTap);
    EXPECT_EQ(board() != nullptr, row.boardAfterTap);
    const auto& opened = engine::Application::getOpenedUrls();
    // An empty list is turned into an empty text so that rows which open nothing can use the same
    // comparison.
    EXPECT_EQ(opened.empty() ? std::string() : opened.back(), row.openedLink);
    // A login started by this row may still have requests under way. They finish here, before the
    // next row removes the machine and changes the replies.
    h().settleHttp();
  }
}

TEST_F(LoginScreenTest, ABoardIsShownOncePerProcessAndItsTitleFramesThePanel) {
  servers_.main().answer("10003", R"({"DemoSign":1,"PNT":{"TT":"Season two","CT":"<b>hi</b>","BT":"OK"}})");
  openLogin();
  NoticeUI* shown = board();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getTitle(), "Season two");
  // The open board holds the login back until its button is tapped.
  EXPECT_FALSE(loginStarted());
  testsupport::tap(testsupport::find(shown, "m_btn"));
  EXPECT_TRUE(loginStarted());
  h().settleHttp();

  // A new login in the same process: the same notice shows no board.
  LoginManager::current()->removeFromParentAndCleanup(true);
  LoginManager::releaseInstance();
  PopUpViewManager::instance(true)->removeAllViews();
  // The notice is still requested the second time, since openLogin waits for one more call. Only
  // the board is left out, and with no button to wait for the login starts at once.
  openLogin();
  EXPECT_EQ(board(), nullptr);
  EXPECT_TRUE(loginStarted());
}

// Covers a server that stays silent for both attempts. The player must not be stuck on the login
// screen because of a notice.
TEST_F(LoginScreenTest, ANoticeWithoutAnyAnswerStillStartsTheLoginAfterItsRetry) {
  servers_.setSilent("main");
  // openLogin cannot be used here, because it waits until a reply has been handled and none will
  // come.
  LoginUI* screen = LoginUI::showUI();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(h().pump([&] { return callsOf("main", "10003").size() == 1u; }));
  // Sent once more after the first time-out; the second one starts the login
  // instead of the reconnection box.
  h().step(61.0);
  ASSERT_TRUE(h().pump([&] { return callsOf("main", "10003").size() == 2u; }));
  // The first time-out only leads to the retry, so the login must still be waiting at this point.
  EXPECT_FALSE(loginStarted());
  // Lets the retry time out as well. Now the login starts, and the checks below make sure that no
  // message box came with it.
  h().step(61.0);
  ASSERT_TRUE(h().pump([&] { return loginStarted(); }));
  EXPECT_FALSE(screen->isNoticePending());
  EXPECT_EQ(h().top<CommonMessageBoxUI>(), nullptr);
}

TEST_F(LoginScreenTest, ANoticeRetryThatEndsWithoutAnAnswerStartsTheLogin) {
  // The first request gets no answer in time; the retry's answer is no JSON.
  servers_.setSilent("main");
  // Prepared now, but not sent while the route is silent. Only the retry receives it.
  servers_.main().answerBody("10003", "not json");
  LoginUI* screen = LoginUI::showUI();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(h().pump([&] { return callsOf("main", "10003").size() == 1u; }));
  // The read time-out passes on the clock alone; the retry goes out at the
  // next frame, to a server that answers again.
  h().clock().advanceMilliseconds((engine::HttpClient::getInstance()->getTimeoutForRead() + 1) * 1000);
  // The place of this line matters: ended earlier, the silence would let the first request be
  // answered, and ended after the next frame it could swallow the retry too.
  servers_.setSilent("");
  ASSERT_TRUE(h().pump([&] { return callsOf("main", "10003").size() == 2u; }));
  ASSERT_TRUE(h().pump([&] { return loginStarted(); }));
  EXPECT_FALSE(screen->isNoticePending());
  EXPECT_EQ(h().top<CommonMessageBoxUI>(), nullptr);
}

// Follows one bar through its targets in order: 0 to 60, 60 to 92, then 92 to 132. Each part
// starts from the value the last one left, so the parts cannot be reordered or run alone.
TEST_F(LoginScreenTest, TheBarRunsItsStepsForTheStatesAndThePreload) {
  servers_.main().answer("10003", R"({"DemoSign":1})");
  // A refused main login keeps the machine in state 4.
  servers_.main().answerBody("10001", R"({"status":{"flag":2,"content":"busy"}})");
  LoginUI* screen = openLogin();
  ASSERT_NE(screen, nullptr);
  // Lets the refusal arrive, so that the machine rests in state 4 and no later reply moves the
  // bar.
  h().settleHttp();
  ASSERT_EQ(state(), LoginManager::LINK_MAIN_SERVER);
  engine::Node* area = h().find("m_progressRoot");
  EXPECT_TRUE(testsupport::isShown(area));
  UnitProgressBar* bar = screen->getProgressBar();
  ASSERT_NE(bar, nullptr);
  const float width = bar->getContentSize().width;
  // The marker checks below are multiples of this width. With a width of zero they would hold
  // without proving anything.
  ASSERT_GT(width, 100.0f);

  // State 4: from 0 to 60 in 75 steps of 0.04 s.
  h().frame(0.001);
  // One step is 60 / 75 = 0.8, and the first is taken in the very first frame, however short.
  EXPECT_NEAR(screen->getCurProgress(), 0.8f, 1e-4);
  h().step(1.5);
  EXPECT_TRUE(screen->isProgressAnimating());
  const float halfway = screen->getCurProgress();
  // 1.5 s hold 37 whole steps of 0.04 s. With the first one that makes 38 * 0.8 = 30.4, and the
  // tolerance allows for one step more or less.
  EXPECT_NEAR(halfway, 30.4f, 1.0f);
  // Another event of states 5 to 8 while it runs does not restart it.
  machine().setLoginState(LoginManager::CHECK_UPDATE);
  // The state is set by hand only to make the screen react, so the machine's own scheduled work is
  // cancelled. The bar's animation is not part of it and runs on.
  LoginManager::current()->unscheduleAllCallbacks();
  // A restarted animation would have fallen back towards 0.
  EXPECT_GE(screen->getCurProgress(), halfway);
  // The 37 steps left need 1.48 s, so 1.6 s carry the bar to its target.
  h().step(1.6);
  EXPECT_FALSE(screen->isProgressAnimating());
  EXPECT_FLOAT_EQ(screen->getCurProgress(), 60.0f);
  EXPECT_FLOAT_EQ(bar->getCurValue(), 60.0f);
  // The marker follows the value: 60 of 100 is six tenths of the bar's width.
  EXPECT_FLOAT_EQ(marker(screen), 0.6f * width);
  // At the target already: set at once, no animation.
  machine().setLoginState(LoginManager::CHECK_UPDATE);
  LoginManager::current()->unscheduleAllCallbacks();
  EXPECT_FALSE(screen->isProgressAnimating());
  EXPECT_FLOAT_EQ(bar->getCurValue(), 60.0f);

  // State 9: ten steps of 80 / 25 from 60.
  machine().setLoginState(LoginManager::CHECK_UPDATE_DONE);
  LoginManager::current()->unscheduleAllCallbacks();
  // Each frame's value is kept, so the size of every step is checked and not just the end.
  std::vector<float> drawn;
  for (int i = 0; i < 10; ++i) {
    // The first frame takes a step at once, as before, and the later ones need the full 0.04 s.
    // The values run 63.2, 66.4 and so on up to 92.
    h().frame(i == 0 ? 0.001 : 0.04);
    drawn.push_back(screen->getCurProgress());
  }
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(drawn[static_cast<size_t>(i)], 60.0f + 3.2f * (i + 1), 1e-3) << i;
  EXPECT_EQ(screen->getStateText(), LanguageManager::instance(true)->getLanguage("login_state_0"));

  // The preload's last file: "login_state_5", ten steps of 100 / 25; the bar
  // shows at most full and the marker stops 15 points before the end.
  int32_t counts[2] = {7, 7};
  // The event carries a pointer to a local array. The text is compared straight afterwards, so the
  // screen has to react within the dispatch.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LoginManager::kLoadResProgressEvent,
                                                                             counts);
  EXPECT_EQ(screen->getStateText(), LanguageManager::instance(true)->getLanguage("login_state_5"));
  h().step(0.5);
  // Ten steps of 4 from 92 give 132. The stored progress may pass 100; it is the drawn bar and the
  // marker that are limited, as checked next.
  EXPECT_NEAR(screen->getCurProgress(), 92.0f + 40.0f, 1e-3);
  ASSERT_NE(bar->getBar(), nullptr);
  EXPECT_FLOAT_EQ(bar->getBar()->getContentSize().width, bar->getFullWidth());
  EXPECT_FLOAT_EQ(marker(screen), width - 15.0f);

  // The update notice hides the area after the update screen has opened.
  bool screenFirst = false;
  // The probe hears the same event and notes whether the update screen is open and the area hidden
  // at its turn. It refers to locals of this test, so it is removed right after the dispatch.
  auto* probe = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      LoginManager::kShowUpdateEvent,
      [&](engine::CustomEvent*) { screenFirst = h().top<UpdateResUI>() != nullptr && !testsupport::isShown(area); });
  int32_t size = 1024;
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LoginManager::kShowUpdateEvent, &size);
  engine::Director::getInstance()->getEventDispatcher()->removeEventListener(probe);
  EXPECT_TRUE(screenFirst);
  EXPECT_FALSE(testsupport::isShown(area));
  // The opened update screen may have started its download, so the update is cleared before the
  // test ends.
  UpdateResManager::instance(true)->clearUpdate();
}

// Needs no login or servers, hence a plain test with its own harness. The language is set first
// because the expected texts hold for that one.
TEST(UpdateResUIText, SizesAndSpeedsInTheLanguagesUnits) {
  testsupport::ScreenHarness harness;
  LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
  struct Row {
    const char* name;
    long bytes;
    bool perSecond;
    const char* shown;
  };
  // A size and a speed treat small values differently: 300 bytes read as 1KB but as 0KB/s. From
  // 1048576 bytes on the unit is MB with one decimal, so 1572864 gives 1.5MB, while one byte below
  // the limit still reads 1024KB.
  const Row rows[] = {
      {"nothing", 0, false, "0KB"},          {"below a kilobyte", 300, false, "1KB"},
      {"a slow speed", 300, true, "0KB/s"},  {"just below a megabyte", 1048575, false, "1024KB"},
      {"a megabyte", 1048576, false, "1.0MB"}, {"one and a half", 1572864, false, "1.5MB"},
      {"a negative count", -5, false, "0KB"},  {"a fast speed", 3145728, true, "3.0MB/s"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(UpdateResUI::formateByte(row.bytes, row.perSecond), row.shown) << row.name;
  }
}

TEST_F(LoginScreenTest, TheUpdateScreenAsksAboveFiveMebibytesUnlessTheNetworkIsFree) {
  struct Row {
    const char* name;
    long total;
    int network;
    bool asks;
  };
  // The limit is 5 * 1048576 = 5242880 bytes and does not itself ask; the next byte does. On
  // network kind 2 even 500000000 bytes start without a question.
  const Row rows[] = {
      {"exactly 5 MiB", 5242880, 1, false},
      {"one byte more", 5242881, 1, true},
      {"a large update on network kind 2", 500000000, 2, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Closes the last row's screen and error box, so that the lookups below find only those of
    // this row.
    PopUpViewManager::instance(true)->removeAllViews();
    ClientInfo::instance(false)->setNetworkStatus(row.network, true);
    // No update address: a started download ends at once with code 0.
    PlayerInfo::g_updateSeverUrl.clear();
    UpdateResUI* screen = UpdateResUI::showUI(row.total);
    ASSERT_NE(screen, nullptr);
    engine::Node* question = testsupport::find(screen, "m_msgNode");
    EXPECT_EQ(testsupport::isShown(question), row.asks);
    // Both labels are read before any time passes, so they show the starting texts. For the first
    // row the progress reads "0KB / 5.0MB".
    EXPECT_EQ(testsupport::find<engine::Label>(screen, "m_speedLabel")->getString(), "0KB/s");
    EXPECT_EQ(testsupport::find<engine::Label>(screen, "m_progressLabel")->getString(),
              "0KB / " + UpdateResUI::formateByte(row.total, false));
    // Time enough for a download that needs no answer to start and fail. The asking row must show
    // no box after it.
    h().step(0.2);
    if (row.asks) {
      // 5242881 bytes are shown rounded, so the question reads 5.0MB although the size is just
      // above the limit.
      EXPECT_NE(testsupport::find<engine::Label>(screen, "m_msg_label")->getString().find("5.0MB"),
                std::string::npos);
      EXPECT_EQ(h().top<CommonMessageBoxUI>(), nullptr);
      // The button accepts the download, which then fails like the others, so the same box is
      // expected in all rows.
      testsupport::tap(testsupport::find(screen, "m_msg_btn"));
      EXPECT_FALSE(testsupport::isShown(question));
    }
    // The download ran into its error: a box, and no restart until it is confirmed.
    CommonMessageBoxUI* box = h().top<CommonMessageBoxUI>();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(h().controller().getSceneType(), UpdateResManager::kLoadingSceneType);
    UpdateResManager::instance(true)->clearUpdate();
  }
}

// Without an update address the error is certain, and 1000 bytes bring no question first.
TEST_F(LoginScreenTest, ALastingUpdateErrorRestartsOnlyWhenThePlayerConfirms) {
  PlayerInfo::g_updateSeverUrl.clear();
  ClientInfo::instance(false)->setNetworkStatus(1, true);
  UpdateResUI::showUI(1000);
  h().step(0.2);
  CommonMessageBoxUI* box = h().top<CommonMessageBoxUI>();
  ASSERT_NE(box, nullptr);
  // Time alone must neither restart the game nor leave a task in the queue. Only the tap below
  // leads to the loading scene.
  h().step(5.0);
  EXPECT_NE(h().controller().getSceneType(), UpdateResManager::kLoadingSceneType);
  EXPECT_EQ(UpdateResManager::instance(true)->getTaskCount(), 0u);
  testsupport::tap(testsupport::find(box, "m_okBtn"));
  h().frame();
  EXPECT_EQ(h().controller().getSceneType(), UpdateResManager::kLoadingSceneType);
}

}  // namespace

namespace {

// Searches depth first, beginning with the node itself, and returns the first web view or null if
// there is none. The root must not be null, because its children are read.
engine::WebView* findWebView(engine::Node* root) {
  if (auto* view = dynamic_cast<engine::WebView*>(root)) return view;
  for (engine::Node* child : root->getChildren()) {
    if (engine::WebView* found = findWebView(child)) return found;
  }
  return nullptr;
}

struct QuestionnaireCase {
  const char* name;
  // Owned text, because the long address is put together at run time; the name is always a
  // literal.
  std::string address;
};

// Found by GoogleTest when it prints a parameter. A failure then shows the row's name and not
// thousands of characters of address.
void PrintTo(const QuestionnaireCase& row, std::ostream* out) { *out << row.name; }

class QuestionnaireTest : public LoginScreenTest, public ::testing::WithParamInterface<QuestionnaireCase> {};

TEST_P(QuestionnaireTest, TheQuestionnaireOpensAtThePlayersWholeAddressAndItsCloseStartsTheTutorialBattle) {
  const QuestionnaireCase& row = GetParam();
  servers_.main().answer("10003", R"({"DemoSign":1})");
  servers_.main().answer("10001", R"({"URL":")" + servers_.url("game") + R"(","Token":")" +
                                      testsupport::LoginServers::kMainToken +
                                      R"(","UserId":3000000000,"PUid":"p","NetLog":0,"QuestionUrl":")" + row.address + R"("})");
  openLogin();
  ASSERT_TRUE(h().pump([&] {
    // The replies need real time and the login's timers need the director's clock, so each turn of
    // the wait also steps a frame.
    h().frame(0.05);
    return h().top<WebViewUI>() != nullptr;
  }));
  WebViewUI* page = h().top<WebViewUI>();
  engine::WebView* web = findWebView(page);
  ASSERT_NE(web, nullptr);
  // The id in the address differs from the UserId 3000000000 of the main reply above, so taking
  // the wrong one would show. Both are beyond 32 bits signed, and the whole text is compared, so a
  // cut address fails too.
  EXPECT_EQ(web->getCurrentUrl(), row.address + "?UserId=7000000001");
  EXPECT_EQ(page->getViewID(), 17);

  // Plays the link the page calls when it is done. That one call has to store the mark and lead to
  // the "10305" request; the default of 0 below makes a missing mark visible.
  EXPECT_TRUE(web->fireScriptCallback("mylink://close"));
  EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey(LoginManager::kQuestionnaireKey, 0), 1);
  ASSERT_TRUE(h().pump([&] { return !callsOf("game", "10305").empty(); }));
}

// The suffix of each test comes from the short name, since GoogleTest allows only letters, digits
// and underscores there and an address would be rejected.
INSTANTIATE_TEST_SUITE_P(
    Addresses, QuestionnaireTest,
    ::testing::Values(QuestionnaireCase{"short", "https://q.example/s"},
                      // Longer than any fixed buffer the page's address could be written into.
                      QuestionnaireCase{"long", "https://q.example/survey/" + std::string(3000, 'q') + "/end"}),
    [](const ::testing::TestParamInfo<QuestionnaireCase>& info) { return std::string(info.param.name); });

TEST_F(LoginScreenTest, AForcedUpdateShowsABoxThatOnlyOpensTheStorePage) {
  servers_.main().answer("10003", R"({"DemoSign":1})");
  servers_.main().answer("10001", R"({"State":0,"UserFromUrl":"https://store.example/ironvale"})");
  openLogin();
  ASSERT_TRUE(h().pump([&] { return h().top<CommonMessageBoxUI>() != nullptr; }));
  CommonMessageBoxUI* box = h().top<CommonMessageBoxUI>();
  EXPECT_NE(h().describe().find(LanguageManager::instance(true)->getLanguage("updateTip")), std::string::npos);
  // With the cancel button hidden, the store page is the only thing the box offers.
  EXPECT_FALSE(testsupport::isShown(testsupport::find(box, "m_cancelBtn")));
  // Pressed twice, because a box that closed on its first press would let the player go on without
  // the update.
  for (int press = 1; press <= 2; ++press) {
    testsupport::tap(testsupport::find(box, "m_okBtn"));
    h().frame();
    // The box stays; each press opens the store page again.
    EXPECT_EQ(h().top<CommonMessageBoxUI>(), box);
    // The list was emptied in SetUp, so after press n it must hold exactly n copies of the
    // address.
    EXPECT_EQ(engine::Application::getOpenedUrls(),
              std::vector<std::string>(static_cast<size_t>(press), "https://store.example/ironvale"));
  }
}

TEST_F(LoginScreenTest, AFailedFileGivesTheReconnectBoxAndAReconnectWithNothingToUpdateRestarts) {
  serveOneTableArchive();
  UpdateResUI::showUI(100);
  h().step(0.2);
  // The check is answered; its archive is then never answered.
  testsupport::waitWithProgress([&] { return !callsOf("update", "101001").empty(); },
                                [this] { return servers_.http().traffic(); });
  ASSERT_EQ(callsOf("update", "101001").size(), 1u);
  // Silence covers the whole update route, check and archive alike, so it has to wait until the
  // check is through.
  servers_.setSilent("update");
  ASSERT_TRUE(h().pump([&] { return !callsOf("update", "101002").empty(); }));
  CommonMessageBoxUI* box = nullptr;
  // Half-second frames move the clock on until the unanswered archive request times out and the
  // box appears.
  ASSERT_TRUE(h().pump([&] {
    h().frame(0.5);
    box = h().top<CommonMessageBoxUI>();
    return box != nullptr;
  }));
  EXPECT_NE(h().describe().find(LanguageManager::instance(true)->getLanguage("common_networkError")),
            std::string::npos);
  EXPECT_FALSE(testsupport::isShown(h().find("m_closeBtn")));
  EXPECT_NE(h().controller().getSceneType(), UpdateResManager::kLoadingSceneType);

  // The reconnect asks again; now there is nothing to update: the restart.
  servers_.setSilent("");
  // An empty object names no versions, so the second check finds nothing to download and ends in
  // the restart.
  servers_.update().answer("101001", "{}");
  testsupport::tap(testsupport::find(box, "m_okBtn"));
  ASSERT_TRUE(h().pump([&] { return h().controller().getSceneType() == UpdateResManager::kLoadingSceneType; }));
  // The first check and the one from the reconnect, with no further repeats.
  EXPECT_EQ(callsOf("update", "101001").size(), 2u);
}

// An archive that the unpacker refuses would be refused again: the player
// hears of it once, with its own reason, in the box that restarts, and it is
// not downloaded a second time.
TEST_F(LoginScreenTest, ARefusedArchiveIsToldOnceInTheRestartBoxAndNotDownloadedAgain) {
  serveOneTableArchive();
  // The download itself succeeds, and it is the unpacking that fails. This sets the case apart
  // from the network failure above, which offers a reconnect.
  servers_.update().answerBody("101002", "not an archive");
  UpdateResUI::showUI(100);
  h().step(0.2);
  // Waits for the queue to become idle as well as for the box, so a retry still in progress is not
  // missed.
  ASSERT_TRUE(h().pump([&] {
    h().frame(0.5);
    return h().top<CommonMessageBoxUI>() != nullptr && !UpdateResManager::instance(false)->isBusy();
  }));
  // A while longer: nothing more comes.
  for (int i = 0; i < 10; ++i) h().frame(0.5);
  h().settleHttp();
  // All open panels are searched, since the topmost box alone would hide a second one beneath it.
  std::vector<CommonMessageBoxUI*> boxes;
  for (const CommonPanel* panel : PopUpViewManager::instance(true)->getPanels()) {
    if (auto* box = dynamic_cast<CommonMessageBoxUI*>(panel->getBaseView())) boxes.push_back(box);
  }
  ASSERT_EQ(boxes.size(), 1u);
  const std::string shown = h().describe();
  EXPECT_NE(shown.find(LanguageManager::instance(true)->getLanguage("updateUI_error_text")), std::string::npos);
  // The network text must be absent: the refusal has its own reason and must not look like a lost
  // connection.
  EXPECT_EQ(shown.find(LanguageManager::instance(true)->getLanguage("common_networkError")), std::string::npos);
  EXPECT_EQ(log_.count("update failed, code"), 1u);
  EXPECT_TRUE(log_.contains("update failed, code 4: csv_1.zip"));
  EXPECT_EQ(callsOf("update", "101002").size(), 1u);

  testsupport::tap(testsupport::find(boxes[0], "m_okBtn"));
  h().frame();
  EXPECT_EQ(h().controller().getSceneType(), UpdateResManager::kLoadingSceneType);
  // Counted again after the restart, which must not fetch the refused archive either.
  EXPECT_EQ(callsOf("update", "101002").size(), 1u);
}

}  // namespace
