// The login state machine end to end on the stepped director against the
// routed loopback servers: the device-id run from state 1 to the hall with
// its one-second steps, what each server hears, the golden main bodies, and
// the life cycle (Java messages, logout, the instance after the login left,
// a refused hall login with and without a login machine).
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "Common/PopUpViewManager.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "app/GameController.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/platform/SettingsStore.h"
#include "info/PlayerInfo.h"
#include "login/LoginMode_ID.h"
#include "login/LoginMode_IMEI.h"
#include "app/ShellReplies.h"
#include "login/LoginShellNotices.h"
#include "login/LoginTestSupport.h"
#include "network/JNICallManager.h"

namespace {

using logintest::LoginTest;

TEST_F(LoginTest, DeviceIdLoginRunsFromCheckToTheHallWithItsOneSecondSteps) {
  // Every progress event reads the latest state.
  std::vector<int> progress;
  auto* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      LoginManager::kProgressEvent, [&](engine::CustomEvent*) { progress.push_back(state()); });

  LoginUI::initManager();
  EXPECT_EQ(machine().getLoginMode(), 1);
  EXPECT_NE(dynamic_cast<LoginMode_IMEI*>(&machine()), nullptr);
  // 1, 2 (first login on this device), 3 and 4 at once: the main login is out.
  EXPECT_EQ(states(), (std::vector<int>{1, 2, 3, 4}));
  ASSERT_TRUE(reach(5));
  EXPECT_EQ(states(), (std::vector<int>{5}));
  EXPECT_EQ(LoginManager::getLoginedFlag(), 1);
  EXPECT_EQ(PlayerInfo::g_serverUrl, servers_.url("game"));
  ASSERT_EQ(servers_.calls().size(), 1u);

  // The game login waits its second.
  h().step(0.98);
  EXPECT_EQ(servers_.calls().size(), 1u);
  h().step(0.04);
  progress.clear();
  ASSERT_TRUE(reach(8));
  // Setting 7 goes on to 8 at once: two events, both reading 8.
  EXPECT_EQ(states(), (std::vector<int>{7, 8}));
  EXPECT_EQ(progress, (std::vector<int>{8, 8}));
  EXPECT_EQ(PlayerInfo::instance(true)->getPKey(), testsupport::LoginServers::kPlayerKey);

  // The update check a second later: step 7, then both checks; nothing to update.
  h().step(0.98);
  EXPECT_EQ(servers_.calls().size(), 2u);
  h().step(0.04);
  ASSERT_TRUE(reach(9));
  h().settleHttp();
  h().step(1.0);
  EXPECT_EQ(states(), (std::vector<int>{9, 10, 11}));
  EXPECT_NE(h().controller().getSceneType(), GameController::SceneType_Hall);
  h().step(1.0);
  EXPECT_EQ(h().controller().getSceneType(), GameController::SceneType_Hall);
  engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);

  // The five of the login; the hall's own requests may follow.
  const auto calls = servers_.calls();
  ASSERT_GE(calls.size(), 5u);
  for (size_t i = 5; i < calls.size(); ++i) EXPECT_EQ(calls[i].server, "game");
  EXPECT_EQ(calls[0].server + " " + calls[0].func, "main 10001");
  EXPECT_EQ(calls[0].key, "");
  EXPECT_EQ(calls[1].server + " " + calls[1].func, "game 10001");
  EXPECT_EQ(calls[1].param, std::string(R"({"STK":")") + testsupport::LoginServers::kMainToken + "\"}");
  // Sent in the same frame, they may arrive in either order.
  const std::set<std::string> checks{calls[2].server + " " + calls[2].func, calls[3].server + " " + calls[3].func,
                                     calls[4].server + " " + calls[4].func};
  EXPECT_EQ(checks, (std::set<std::string>{"main 10101", "update 101001", "game 20601"}));
  EXPECT_NE(callsOf("main", "10101").at(0).param.find(R"("Step":7)"), std::string::npos);
}

TEST_F(LoginTest, MainBodiesOfBothModesHoldTheirMembersInOrder) {
  LoginUI::initManager();
  ASSERT_TRUE(reach(5));
  // The account mode with a login remembered by an earlier build (the
  // password in plain text) and the flag of the login just made: no box.
  setMode(2);
  engine::SettingsStore& store = engine::SettingsStore::getInstance();
  store.setStringForKey("login_remember_id", "13800000000");
  store.setStringForKey("login_remember_pw", "pw+&%1");
  LoginManager::initMode();
  EXPECT_EQ(states(), (std::vector<int>{1, 2, 3, 4, 5, 1, 3, 4}));
  ASSERT_TRUE(reach(5));
  EXPECT_EQ(h().top<BaseView>(), nullptr);
  const auto bodies = callsOf("main", "10001");
  ASSERT_EQ(bodies.size(), 2u);
  const std::string device =
      R"(,"Alias":"udid-4417","UserAlias":{"PowerENCID":"imei-8820"},"Register":0,"DemoSign":%d,"LoginModel":3,)"
      R"("LoginVersion":"102","ClientKey":1,"UserFrom":"","Channel":"","SubPlat":1,"Device":{"DeviceType":"Phone 9",)"
      R"("SystemVer":"14","DeviceDPI":"420","DeviceWH":"1080*2400","Net":0}})";
  auto golden = [&](const std::string& account, const std::string& password, int demo) {
    std::string tail = device;
    tail.replace(tail.find("%d"), 2, std::to_string(demo));
    return R"({"PlatformId":"","PUid":")" + account + R"(","PPwd":")" + password + "\"" + tail;
  };
  EXPECT_EQ(bodies[0].param, golden("", "", 1));
  EXPECT_EQ(bodies[1].param, golden("13800000000", "pw+&%1", 0));
  // Remembered again, the password now in protected form only.
  const std::string kept = store.getStringForKey("login_remember_pw");
  EXPECT_EQ(kept.compare(0, 3, "k1:"), 0) << kept;
  EXPECT_EQ(kept.find("pw+&%1"), std::string::npos);
  EXPECT_EQ(LoginMode_ID::getRememberInfo(), (std::pair<std::string, std::string>("13800000000", "pw+&%1")));
}

TEST_F(LoginTest, JavaMessagesSetStatesOnTheMainThreadAndTextIsReadAsANumber) {
  LoginUI::initManager();
  ASSERT_TRUE(reach(5));
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id handledOn;
  auto* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      LoginManager::kProgressEvent, [&](engine::CustomEvent*) { handledOn = std::this_thread::get_id(); });
  std::thread java([&] { h().java().sendToNative(LoginManager::kJavaSetStateMessage, "abc"); });
  java.join();
  h().frame();
  EXPECT_EQ(handledOn, mainThread);
  // Not a number: state 0, which runs nothing.
  EXPECT_EQ(state(), 0);
  const size_t requests = servers_.calls().size();
  // Not even the step that state 5 had asked for a second later.
  h().step(2.0);
  ASSERT_TRUE(h().settleHttp());
  EXPECT_EQ(servers_.calls().size(), requests) << testing::PrintToString(servers_.order());
  engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
  // "13": the end of a logout, the restart into the loading scene.
  h().java().sendToNative(LoginManager::kJavaSetStateMessage, "13");
  h().frame();
  EXPECT_EQ(state(), 13);
  EXPECT_EQ(LoginManager::getLoginedFlag(), 0);
  EXPECT_EQ(h().controller().getSceneType(), GameController::SceneType_Loading);
}

TEST_F(LoginTest, LogoutClearsTheLoginDataAndRestartsIntoAFreshLogin) {
  LoginUI::initManager();
  ASSERT_TRUE(reach(5));
  LoginUserInfo::instance(true)->setLoginPath(3);
  LoginUserInfo::instance(true)->setSdkInitFinish(true);
  // The login screen has left: the state of the kick-off reaches the live instance.
  h().director().replaceScene(engine::Scene::create());
  h().frame();
  h().java().sendToNative(LoginManager::kJavaSetStateMessage, "12");
  h().frame();
  EXPECT_EQ(LoginManager::getLoginedFlag(), 0);
  EXPECT_EQ(LoginUserInfo::instance(true)->getLoginPath(), 0);
  EXPECT_EQ(h().controller().getSceneType(), GameController::SceneType_Loading);
  EXPECT_EQ(states(), (std::vector<int>{1, 2, 3, 4, 5, 12}));
}

// The hall refuses the login: the machine that exists logs out (the device
// id restarts at once into a fresh login); a hall reached without the login
// (a host or test run that skipped it) has no machine, and none is made.
TEST_F(LoginTest, ARefusedHallLoginLogsOutTheMachineThatExistsAndMakesNoneWithoutOne) {
  LoginShellNotices::install();
  h().hallServer().answerAsHall(2);
  for (const bool withMachine : {false, true}) {
    SCOPED_TRACE(withMachine ? "after the login began" : "no login machine");
    if (withMachine) {
      LoginManager::initMode();
      ASSERT_TRUE(reach(5));
      // The logout's fresh login must not sign in again before the checks
      // below read the flag: the main server is gone from here on.
      servers_.stop();
    }
    const size_t logins = h().hallServer().requestsWithId(ShellReplies::kHallLogin).size();
    const size_t asked = log_.count("login state 12");
    states();
    h().controller().toHallSocketConnect();
    ASSERT_TRUE(h().pump([&] { return h().hallServer().requestsWithId(ShellReplies::kHallLogin).size() > logins; }));
    // Either way the state asked is logged: by the machine, or as asked of none.
    ASSERT_TRUE(h().pump([&] { return log_.count("login state 12") > asked; }));
    h().frame();
    if (withMachine) {
      // The device id then starts a fresh login at once, as far as the
      // frames of the waits above took it.
      const std::vector<int> seen = states();
      ASSERT_FALSE(seen.empty());
      EXPECT_EQ(seen.front(), LoginManager::LOGOUT);
      EXPECT_EQ(LoginManager::getLoginedFlag(), 0);
      EXPECT_EQ(h().controller().getSceneType(), GameController::SceneType_Loading);
    } else {
      EXPECT_EQ(LoginManager::existingInstance(), nullptr);
      EXPECT_EQ(log_.count("asked with no login machine"), 1u);
      EXPECT_NE(h().controller().getSceneType(), GameController::SceneType_Loading);
    }
    g_SocketHall.stop();
  }
  ShellNotices::install(nullptr);
}

}  // namespace
