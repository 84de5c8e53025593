// The channel logins (KuPai 20, Simple 100, Tencent 7, YSDK 6) end to end on
// the stepped director: the desktop Java layer plays the channel SDK from a
// script and answers in a later frame on the main thread, the routed
// loopback servers answer the logins. The golden main bodies of every mode
// and platform, the Java calls of each road, the replies' side effects, the
// logouts that wait for the SDK, the WeChat result count and the Simple
// parameter, the openids kept only sealed, and a failed update check that
// restarts without signing anyone out.
#include <gtest/gtest.h>

#include "Common/component/ControlButtonBase.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "app/GameController.h"
#include "Common/RequestResender.h"
#include "app/ShellNotices.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/platform/SettingsStore.h"
#include "foundation/LanguageManager.h"
#include "login/ChannelSdk.h"
#include "login/IMEIBindMsgBox.h"
#include "login/LoginMode_ID.h"
#include "login/LoginMode_KuPai.h"
#include "login/LoginMode_Platforms.h"
#include "login/LoginMode_Tencent.h"
#include "login/LoginSessionNotices.h"
#include "login/LoginShellNotices.h"
#include "login/LoginMsgBox.h"
#include "login/LoginTestSupport.h"
#include "login/SelectLoginMsgBox.h"
#include "info/PlayerInfo.h"
#include "login/LoginUserInfo.h"
#include "network/JNICallManager.h"
#include "network/Model.h"
#include "support/ToastProbe.h"

namespace {

using desktop::DesktopJavaLayer;
using logintest::LoginTest;

const std::string kAlias = R"("Alias":"udid-4417","UserAlias":{"PowerENCID":"imei-8820"})";
const std::string kVersion = R"("LoginModel":3,"LoginVersion":"102","ClientKey":1)";
const std::string kIds = R"("UserFrom":"UF1","Channel":"CH1")";
const std::string kDevice =
    R"("Device":{"DeviceType":"Phone 9","SystemVer":"14","DeviceDPI":"420","DeviceWH":"1080*2400","Net":0})";

std::string kupaiBody(const std::string& sdkParam) {
  return R"({"PlatformId":"P1","PUid":"","PPwd":"",)" + kAlias + R"(,"SDKParam":)" + sdkParam +
         R"(,"Register":0,"DemoSign":0,)" + kVersion + "," + kIds + R"(,"SubPlat":1,)" + kDevice + "}";
}
std::string simpleBody(const std::string& sdkParam) {
  return R"({"PlatformId":"P1","PUid":"u1","PPwd":"",)" + kAlias + R"(,"Register":0,"DemoSign":0,)" + kVersion +
         "," + kIds + R"(,"SubPlat":1,)" + kDevice + R"(,"SDKParam":)" + sdkParam + "}";
}
// Tencent: no "PUid"/"PPwd"; the platform's members after "Device".
std::string tencentBody(const std::string& tail) {
  return R"({"PlatformId":"P1",)" + kAlias + "," + kVersion + "," + kIds + "," + kDevice + tail + "}";
}
std::string ysdkBody(const std::string& openId, const std::string& token, int userType) {
  return R"({"PlatformId":"P1","PUid":")" + openId + R"(","PPwd":")" + openId + "\"," + kAlias +
         R"(,"SDKParam":{"access_token":")" + token + R"(","user_type":)" + std::to_string(userType) +
         R"(,"openkey":")" + token + R"("},"Register":0,"DemoSign":0,)" + kVersion + "," + kIds + "," + kDevice + "}";
}

class ChannelLoginTest : public LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    // As the installation does: the SDK's results reach the login mode.
    LoginSessionNotices::install();
  }
  void TearDown() override {
    LoginTest::TearDown();
    // The object store belongs to the process: leave no reference of this layer.
    JNICallManager::m_jobjectMap.erase(DesktopJavaLayer::kBaseSDKRealizationClass);
    JNICallManager::m_jobjectMap.erase(DesktopJavaLayer::kSDKPlusRealizationClass);
  }
  // The build's platform configuration for the mode, and the SDK objects handed over.
  void channel(int mode) {
    h().java().setPlatformConfig(
        {{1, "P1"}, {2, "UF1"}, {3, "CH1"}, {4, std::to_string(mode)}, {5, servers_.url("main")}, {7, "0"}});
    h().java().saveObjectToNative("PlatformConfig", DesktopJavaLayer::kPlatformConfigClass);
    h().java().saveObjectToNative(DesktopJavaLayer::kBaseSDKRealizationClass,
                                  DesktopJavaLayer::kBaseSDKRealizationClass);
    h().java().saveObjectToNative(DesktopJavaLayer::kSDKPlusRealizationClass,
                                  DesktopJavaLayer::kSDKPlusRealizationClass);
    h().frame();
  }
  engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
  // The SDK calls made, written "method signature [argument]".
  std::vector<std::string> sdkCalls(const std::string& method) {
    std::vector<std::string> out;
    for (const auto& call : h().java().callsOf(method)) {
      std::string line = call.method + " " + call.signature;
      for (const JavaValue& arg : call.args) {
        if (const auto* number = std::get_if<int32_t>(&arg)) line += " " + std::to_string(*number);
        if (const auto* text = std::get_if<std::string>(&arg)) line += " " + *text;
      }
      out.push_back(line);
    }
    return out;
  }
  std::vector<std::string> mainBodies() {
    std::vector<std::string> out;
    for (const auto& call : callsOf("main", "10001")) out.push_back(call.param);
    return out;
  }
  // Pumps until the main server has heard `count` logins.
  bool mainLogins(size_t count) {
    return h().pump([&] { return callsOf("main", "10001").size() >= count; });
  }
  // A few frames for the Java layer's answers, which come in a later frame.
  void frames(int count = 3) {
    for (int i = 0; i < count; ++i) h().frame();
  }
  void sendJava(const std::string& name, const std::string& argument) {
    h().java().sendToNative(name, argument);
    frames(1);
  }
};

struct BodyCase {
  const char* name;
  int mode;
  int flag;             // "login_logined_flags" before the start
  const char* keptId;   // the mode's kept openid, "" for none
  const char* script;   // the SDK's answer to the first login, "" for none asked
  std::vector<std::string> logins;  // the "login" calls made
  std::string body;                 // the first main body
};

void PrintTo(const BodyCase& row, std::ostream* out) { *out << row.name; }

class ChannelBodyTest : public ChannelLoginTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(ChannelBodyTest, TheMainBodyHoldsTheModesMembersInOrderAndTheSdkIsAskedAsThePathWants) {
  const BodyCase& row = GetParam();
  channel(row.mode);
  store().setIntegerForKey(LoginManager::kLoginedFlagKey, row.flag);
  store().setBoolForKey(IMEIBindMsgBox::kShowFlagKey, false);
  if (*row.keptId) {
    channelsdk::keepId(row.mode == 20 ? LoginMode_KuPai::kOpenIdKey : LoginMode_Tencent::kOpenIdKey, row.keptId);
  }
  if (*row.script) h().java().scriptSdkLogins({row.script});
  LoginUI::initManager();
  ASSERT_TRUE(mainLogins(1));
  EXPECT_EQ(mainBodies().at(0), row.body);
  EXPECT_EQ(sdkCalls("login"), row.logins);
  ASSERT_TRUE(reach(5));
  EXPECT_EQ(callsOf("main", "10001").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ChannelBodyTest,
    ::testing::Values(
        BodyCase{"kupai_code", 20, 0, "", "ok", {"login ()V"}, kupaiBody(R"({"code":"kp-code-1"})")},
        BodyCase{"kupai_kept_openid", 20, 1, "kp-oid-9", "", {}, kupaiBody(R"({"openid":"kp-oid-9"})")},
        BodyCase{"simple_object", 100, 0, "", R"(raw:{"uid":"u1","sdkParam":{"b":[1,2],"a":"x"},"extra":1})",
                 {"login ()V"}, simpleBody(R"({"b":[1,2],"a":"x"})")},
        BodyCase{"simple_text", 100, 0, "", R"(raw:{"uid":"u1","sdkParam":"tok \"q\""})", {"login ()V"},
                 simpleBody(R"("tok \"q\"")")},
        BodyCase{"simple_number", 100, 0, "", R"(raw:{"uid":"u1","sdkParam":42})", {"login ()V"}, simpleBody("42")},
        BodyCase{"tencent_device_id", 7, 1, "", "", {}, tencentBody(R"(,"Register":0,"DemoSign":1,"SubPlat":1)")},
        BodyCase{"tencent_wechat_code", 7, 2, "", "ok", {"login (I)V 2"},
                 tencentBody(R"(,"Register":0,"DemoSign":0,"SubPlat":2,"SDKParam":{"code":"wx-code-1"})")},
        BodyCase{"tencent_wechat_kept_openid", 7, 2, "wx-oid-5", "", {},
                 tencentBody(R"(,"Register":0,"DemoSign":0,"SubPlat":2,"SDKParam":{"openid":"wx-oid-5"})")},
        // QQ always goes through the SDK, a kept WeChat openid or not.
        BodyCase{"tencent_qq", 7, 3, "wx-oid-5", "ok", {"login (I)V 3"},
                 tencentBody(
                     R"(,"Register":0,"DemoSign":0,"SubPlat":3,"SDKParam":{"access_token":"qq-at-1","openid":"qq-oid-3"})")},
        BodyCase{"tencent_other_platform", 7, 3, "", R"(raw:{"platform":4,"accessToken":"a","openid":"o"})",
                 {"login (I)V 3"}, tencentBody("")},
        BodyCase{"ysdk_device_id", 6, 1, "", "", {},
                 R"({"PlatformId":1,"PUid":"","PPwd":"",)" + kAlias + R"(,"Register":0,"DemoSign":1,)" + kVersion +
                     R"(,"UserFrom":1001,"Channel":100101,)" + kDevice + "}"},
        BodyCase{"ysdk_qq", 6, 3, "", "ok", {"login (I)V 3"}, ysdkBody("ys-oid-3", "ys-at-1", 2)},
        BodyCase{"ysdk_wechat", 6, 2, "", "ok", {"login (I)V 2"}, ysdkBody("ys-oid-2", "ys-at-1", 1)},
        BodyCase{"ysdk_other_platform", 6, 5, "", "ok", {"login (I)V 5"}, ysdkBody("ys-oid-5", "ys-at-1", 0)}),
    [](const ::testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

TEST_F(ChannelLoginTest, TheDeviceIdBoxButtonsLeadToWeChatQQOrOnWithTheDeviceIdAndTheBoxShowsOnceUntilALogout) {
  channel(7);
  store().setIntegerForKey(LoginManager::kLoginedFlagKey, 1);
  h().java().scriptSdkLogins({"cancel", "cancel"});
  LoginUI::initManager();
  // State 3 showed the box. Buttons 1 and 2 open the SDK with WeChat and QQ;
  // each closes the box.
  for (const char* button : {"m_btn1", "m_btn2"}) {
    ASSERT_NE(h().top<IMEIBindMsgBox>(), nullptr) << button;
    EXPECT_FALSE(store().getBoolForKey(IMEIBindMsgBox::kShowFlagKey, true));
    testsupport::tap(h().find(button));
    EXPECT_EQ(h().top<IMEIBindMsgBox>(), nullptr);
    store().setBoolForKey(IMEIBindMsgBox::kShowFlagKey, true);
    machine().showLogin(1);
  }
  EXPECT_EQ(sdkCalls("login"), (std::vector<std::string>{"login (I)V 2", "login (I)V 3"}));
  frames();
  EXPECT_TRUE(callsOf("main", "10001").empty());
  // Button 3 goes on with the device id; the box is not shown again.
  testsupport::tap(h().find("m_btn3"));
  ASSERT_TRUE(reach(5));
  EXPECT_EQ(mainBodies().at(0), tencentBody(R"(,"Register":0,"DemoSign":1,"SubPlat":1)"));
  EXPECT_EQ(LoginManager::getLoginedFlag(), 1);
  machine().showLogin(1);
  EXPECT_EQ(h().top<IMEIBindMsgBox>(), nullptr);
  ASSERT_TRUE(mainLogins(2));
  // A logout arms it again.
  sendJava(LoginManager::kJavaSetStateMessage, "12");
  EXPECT_TRUE(store().getBoolForKey(IMEIBindMsgBox::kShowFlagKey, false));
}

TEST_F(ChannelLoginTest, AFirstTencentStartOffersTheChoiceOfPathsAndTheChosenOneSignsIn) {
  channel(7);
  LoginUI::initManager();
  EXPECT_EQ(states(), (std::vector<int>{1, 2}));
  ASSERT_NE(h().top<SelectLoginMsgBox>(), nullptr);
  testsupport::tap(h().find("m_btn3"));
  EXPECT_EQ(sdkCalls("login"), (std::vector<std::string>{"login (I)V 3"}));
  ASSERT_TRUE(reach(5));
  EXPECT_EQ(states(), (std::vector<int>{4, 5}));
  EXPECT_EQ(LoginManager::getLoginedFlag(), 3);
  EXPECT_EQ(LoginUserInfo::instance(true)->getLoginPath(), 3);
}

TEST_F(ChannelLoginTest, KuPaiKeepsTheReturnedIdAndReportsItWithTheTokenBeforeTheGameLogin) {
  channel(20);
  size_t reportsAtFive = 99;
  auto* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      LoginManager::kProgressEvent, [&](engine::CustomEvent*) {
        if (state() == 5 && reportsAtFive == 99) reportsAtFive = h().java().callsOf("jniReportData").size();
      });
  LoginUI::initManager();
  ASSERT_TRUE(reach(5));
  engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
  EXPECT_EQ(reportsAtFive, 1u);
  EXPECT_EQ(sdkCalls("jniReportData"),
            (std::vector<std::string>{std::string(R"(jniReportData (Ljava/lang/String;)V {"openId":"puid-desktop","token":")") +
                                      testsupport::LoginServers::kMainToken + "\"}"}));
  EXPECT_EQ(channelsdk::keptId(LoginMode_KuPai::kOpenIdKey), "puid-desktop");
  // The next start signs in with it, without the SDK.
  h().java().clearCalls();
  LoginManager::initMode();
  ASSERT_TRUE(mainLogins(2));
  EXPECT_TRUE(sdkCalls("login").empty());
  EXPECT_EQ(mainBodies().at(1), kupaiBody(R"({"openid":"puid-desktop"})"));
}

struct ReloadCase {
  const char* name;
  int mode;
  int flag;
  std::string toast;
};

void PrintTo(const ReloadCase& row, std::ostream* out) { *out << row.name; }

class ReloadTest : public ChannelLoginTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadTest, AReloadOfOneShowsTheTokenToastForTwoSecondsAndLogsOutOfTheSdk) {
  const ReloadCase& row = GetParam();
  channel(row.mode);
  store().setIntegerForKey(LoginManager::kLoginedFlagKey, row.flag);
  const char* key = row.mode == 20 ? LoginMode_KuPai::kOpenIdKey : LoginMode_Tencent::kOpenIdKey;
  channelsdk::keepId(key, "oid-old");
  servers_.main().answer("10001", R"({"Reload":1,"PUid":"p","SDKReturn":{"openid":"o"}})");
  h().java().scriptSdkLogins({"cancel"});
  h().java().holdSdkLogout(true);
  LoginUI::initManager();
  ASSERT_TRUE(mainLogins(1));
  ASSERT_TRUE(reach(12));
  const auto toasts = testsupport::toastRecords();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].text, row.toast);
  EXPECT_EQ(toasts[0].type, _MessageInfo::Type_Error);
  EXPECT_FLOAT_EQ(toasts[0].duration, 2.0f);
  // The common handling did not run: no token, the flag as it was.
  EXPECT_EQ(PlayerInfo::instance(true)->getServerToken(), "");
  EXPECT_EQ(LoginManager::getLoginedFlag(), row.flag);
  EXPECT_EQ(sdkCalls("jniReportData"), std::vector<std::string>{});
  EXPECT_EQ(sdkCalls("logout"), (std::vector<std::string>{"logout ()V"}));
  EXPECT_EQ(channelsdk::keptId(key), "");
  // The SDK's "13" ends the logout: a fresh login from the loading scene.
  frames();
  EXPECT_EQ(state(), 12);
  h().java().answerSdkLogout();
  frames();
  EXPECT_EQ(state(), 13);
  EXPECT_EQ(h().controller().getSceneType(), GameController::SceneType_Loading);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReloadTest,
                         ::testing::Values(ReloadCase{"kupai", 20, 1, " 登录已失效，请重新登录"},
                                           ReloadCase{"tencent_wechat", 7, 2, "微信登录已失效，请重新登录"}),
                         [](const ::testing::TestParamInfo<ReloadCase>& info) { return std::string(info.param.name); });

TEST_F(ChannelLoginTest, TencentKeepsTheReturnedOpenIdEvenEmptyAndStoresThePlatformAsTheFlag) {
  channel(7);
  store().setIntegerForKey(LoginManager::kLoginedFlagKey, 3);
  channelsdk::keepId(LoginMode_Tencent::kOpenIdKey, "wx-oid-old");
  LoginUI::initManager();
  ASSERT_TRUE(reach(5));
  EXPECT_EQ(channelsdk::keptId(LoginMode_Tencent::kOpenIdKey), "wx-oid-desktop");
  EXPECT_EQ(LoginManager::getLoginedFlag(), 3);
  // A reply without "SDKReturn" forgets it; "State" 0 stops the common
  // handling early, and the flag is still the platform.
  servers_.main().answer("10001", R"({"State":0,"UserFromUrl":"http://x/"})");
  store().setIntegerForKey(LoginManager::kLoginedFlagKey, 2);
  LoginManager::initMode();
  ASSERT_TRUE(mainLogins(2));
  h().settleHttp();
  frames();
  EXPECT_EQ(state(), 4);
  EXPECT_EQ(channelsdk::keptId(LoginMode_Tencent::kOpenIdKey), "");
  EXPECT_EQ(LoginManager::getLoginedFlag(), 2);
}

TEST_F(ChannelLoginTest, ATencentResultWithoutPlatformEndsTheBodyAfterDeviceAndStoresFlagZero) {
  channel(7);
  store().setIntegerForKey(LoginManager::kLoginedFlagKey, 3);
  h().java().scriptSdkLogins({"noplatform"});
  LoginUI::initManager();
  ASSERT_TRUE(reach(5));
  EXPECT_EQ(mainBodies(), (std::vector<std::string>{tencentBody("")}));
  // The next start offers the choice of paths again.
  EXPECT_EQ(LoginManager::getLoginedFlag(), 0);
}

TEST_F(ChannelLoginTest, YsdkStoresThePlatformAsTheFlagAfterAnErrorReplyAndLogsOutOfTheSdk) {
  channel(6);
  store().setIntegerForKey(LoginManager::kLoginedFlagKey, 3);
  servers_.main().answerBody("10001", R"({"status":{"flag":2,"content":"refused"}})");
  h().java().scriptSdkLogins({"raw:{\"platform\":2,\"accessToken\":\"a\",\"openid\":\"o\"}"});
  h().java().holdSdkLogout(true);
  LoginUI::initManager();
  ASSERT_TRUE(reach(12));
  EXPECT_EQ(sdkCalls("logout"), (std::vector<std::string>{"logout ()V"}));
  EXPECT_EQ(LoginManager::getLoginedFlag(), 2);
  h().java().answerSdkLogout();
  frames();
  EXPECT_EQ(state(), 13);
}

struct UpdateErrorCase {
  const char* name;
  int mode;
  int flag;            // "login_logined_flags" before the start
  const char* keptKey; // the mode's kept openid, null for the account mode and Simple
  // The channel SDK's answers to the logins of both starts, none asked for when empty.
  std::vector<std::string> sdkLogins;
};

void PrintTo(const UpdateErrorCase& row, std::ostream* out) { *out << row.name; }

// How the update check of the first start ends.
enum class UpdateEnd { NoAddress, NotJson, HttpError, EmptyBody, Refused, TimedOutThenNotJson };

struct UpdateEndCase {
  const char* name;
  UpdateEnd end;
};

void PrintTo(const UpdateEndCase& row, std::ostream* out) { *out << row.name; }

class UpdateErrorTest : public ChannelLoginTest,
                        public ::testing::WithParamInterface<std::tuple<UpdateErrorCase, UpdateEndCase>> {
 protected:
  void SetUp() override {
    ChannelLoginTest::SetUp();
    // As the installation does: the loading scene opens the login screen,
    // and the reconnection box sends a request again.
    LoginShellNotices::install();
    Model::installAsRequestResender();
  }
  void TearDown() override {
    // A check left waiting would hold back the next test's checks.
    UpdateResManager::instance(false)->clearUpdate();
    RequestResender::install(nullptr);
    ShellNotices::install(nullptr);
    ChannelLoginTest::TearDown();
  }
  std::string gameLogin(const std::string& updateRoute) {
    std::string data =
        servers_.gameLoginData(h().hallServer().host(), h().hallServer().port(), logintest::kServerTime);
    const std::string update = servers_.url("update");
    data.replace(data.find(update), update.size(), servers_.url(updateRoute));
    return data;
  }
  // The update check of state 8 goes out and ends as `end` says; the box on top then.
  CommonMessageBoxUI* endUpdateCheck(UpdateEnd end) {
    switch (end) {
      case UpdateEnd::NoAddress:
        return failedUpdateCheckBox();
      case UpdateEnd::NotJson:
      case UpdateEnd::HttpError:
      case UpdateEnd::EmptyBody:
      case UpdateEnd::Refused:
        h().step(1.02);
        h().settleHttp();
        return h().pump([&] { return h().top<CommonMessageBoxUI>() != nullptr; }) ? h().top<CommonMessageBoxUI>()
                                                                                   : nullptr;
      case UpdateEnd::TimedOutThenNotJson:
        break;
    }
    // No answer in time: the reconnection box sends the check again, and
    // that one is answered with a text that is not JSON.
    h().step(1.02);
    if (!h().pump([&] { return !callsOf("update", "101001").empty(); })) return nullptr;
    // What else is on its way is answered first: the clock would end it too,
    // and its own reconnection box would stand over the check's.
    if (!h().pump([] { return engine::HttpClient::getInstance()->getPendingRequestCount() <= 1; })) return nullptr;
    h().clock().advanceMicroseconds(61000000);
    CommonMessageBoxUI* reconnect = nullptr;
    if (!h().pump([&] {
          reconnect = h().top<CommonMessageBoxUI>();
          return reconnect != nullptr;
        })) {
      return nullptr;
    }
    EXPECT_EQ(reconnect->getOkButton()->getCurrentTitle(),
              LanguageManager::instance(true)->getLanguage("messageBox_Reconnection"));
    servers_.setSilent("");
    servers_.update().answerBody("101001", "not json");
    testsupport::tap(reconnect->getOkButton());
    if (!h().pump([&] { return callsOf("update", "101001").size() == 2; })) return nullptr;
    h().settleHttp();
    if (!h().pump([&] { return h().top<CommonMessageBoxUI>() && h().top<CommonMessageBoxUI>() != reconnect; })) {
      return nullptr;
    }
    return h().top<CommonMessageBoxUI>();
  }
};

// A failed update check costs the player nothing but a restart: the next
// start signs in as this one did, with no box and no SDK login, and reaches
// the hall. A check whose request ends with no answer the check can read
// fails as the others do; one with no answer in time is sent again by the
// reconnection box first.
TEST_P(UpdateErrorTest, AFailedUpdateCheckRestartsOnceConfirmedAndTheNextStartSignsInByItselfToTheHall) {
  const UpdateErrorCase& row = std::get<0>(GetParam());
  const UpdateEnd end = std::get<1>(GetParam()).end;
  channel(row.mode);
  store().setIntegerForKey(LoginManager::kLoginedFlagKey, row.flag);
  store().setBoolForKey(IMEIBindMsgBox::kShowFlagKey, false);
  if (row.keptKey) {
    channelsdk::keepId(row.keptKey, "oid-kept-3");
  } else if (row.mode == 2) {
    store().setStringForKey(LoginMode_ID::kRememberIdKey, "13800000000");
    store().setStringForKey(LoginMode_ID::kRememberPwKey, "pw-kept-3");
  }
  if (!row.sdkLogins.empty()) h().java().scriptSdkLogins(row.sdkLogins);
  switch (end) {
    case UpdateEnd::NoAddress:
      servers_.game().answer("10001", R"({"PK":"pk-9","PId":"1"})");
      break;
    case UpdateEnd::NotJson:
      servers_.update().answerBody("101001", "not json");
      break;
    case UpdateEnd::HttpError:
      // An update address the server has no route for: HTTP status 404.
      servers_.game().answer("10001", gameLogin("nowhere"));
      break;
    case UpdateEnd::EmptyBody:
      servers_.update().answerBody("101001", "");
      break;
    case UpdateEnd::Refused:
      servers_.update().answerBody("101001", R"({"status":{"flag":2,"content":"update refused"}})");
      break;
    case UpdateEnd::TimedOutThenNotJson:
      servers_.setSilent("update");
      break;
  }
  const int opened = LoginUI::getOpenCount();
  ASSERT_NE(LoginUI::showUI(), nullptr);
  ASSERT_TRUE(reach(5));
  h().step(1.02);
  ASSERT_TRUE(reach(8));
  // What the login kept, as the next start would read it.
  const int flag = LoginManager::getLoginedFlag();
  const std::string kept = row.keptKey ? channelsdk::keptId(row.keptKey) : std::string();
  const auto remembered = LoginMode_ID::getRememberInfo();
  ASSERT_NE(flag, 0);
  if (row.keptKey) {
    ASSERT_NE(kept, "");
  }
  CommonMessageBoxUI* box = endUpdateCheck(end);
  ASSERT_NE(box, nullptr) << "the login waits in state " << state() << " with no box";
  EXPECT_NE(h().describe().find(LanguageManager::instance(true)->getLanguage("login_update_error")),
            std::string::npos);
  EXPECT_EQ(state(), 8);

  // The server answers again; the player confirms the box.
  servers_.setSilent("");
  servers_.update().answer("101001", "{}");
  servers_.game().answer("10001", gameLogin("update"));
  const size_t sdkLoginsBefore = sdkCalls("login").size();
  const size_t mainLoginsBefore = callsOf("main", "10001").size();
  h().java().clearCalls();
  states();
  testsupport::tap(box->getOkButton());
  frames();
  EXPECT_EQ(h().controller().getSceneType(), GameController::SceneType_Loading);
  EXPECT_EQ(sdkCalls("logout"), std::vector<std::string>{});
  EXPECT_EQ(LoginManager::getLoginedFlag(), flag);
  if (row.keptKey) {
    EXPECT_EQ(channelsdk::keptId(row.keptKey), kept);
  }
  EXPECT_EQ(LoginMode_ID::getRememberInfo(), remembered);
  EXPECT_EQ(remembered.first, row.mode == 2 ? "13800000000" : "");

  // The next start: the login screen again, which signs in by itself.
  ASSERT_TRUE(h().pump([&] {
    h().step(0.25);
    return h().controller().getSceneType() == GameController::SceneType_Hall;
  })) << "the next start stopped in login state " << state();
  EXPECT_EQ(LoginUI::getOpenCount(), opened + 2);
  for (int seen : states()) EXPECT_NE(seen, LoginManager::LOGOUT) << "no logout on the way";
  EXPECT_EQ(callsOf("main", "10001").size(), mainLoginsBefore + 1);
  // The channel SDK signs in again only where it always does (Simple).
  EXPECT_EQ(sdkCalls("login").size(), row.mode == 100 ? 1u : 0u) << "SDK logins before: " << sdkLoginsBefore;
  if (row.mode == 2) {
    EXPECT_NE(mainBodies().back().find("13800000000"), std::string::npos) << mainBodies().back();
  }
  EXPECT_EQ(h().top<LoginMsgBox>(), nullptr) << "no account box";
}

INSTANTIATE_TEST_SUITE_P(
    ModesAndEnds, UpdateErrorTest,
    ::testing::Combine(
        ::testing::Values(UpdateErrorCase{"account", 2, 1, nullptr, {}},
                          UpdateErrorCase{"ysdk_device_id", 6, 1, nullptr, {}},
                          UpdateErrorCase{"tencent_wechat", 7, 2, LoginMode_Tencent::kOpenIdKey, {}},
                          UpdateErrorCase{"kupai", 20, 1, LoginMode_KuPai::kOpenIdKey, {}},
                          UpdateErrorCase{"simple",
                                          100,
                                          0,
                                          nullptr,
                                          {R"(raw:{"uid":"u1","sdkParam":{}})", R"(raw:{"uid":"u1","sdkParam":{}})"}}),
        ::testing::Values(UpdateEndCase{"no_address", UpdateEnd::NoAddress},
                          UpdateEndCase{"not_json", UpdateEnd::NotJson},
                          UpdateEndCase{"http_error", UpdateEnd::HttpError},
                          UpdateEndCase{"empty_body", UpdateEnd::EmptyBody},
                          UpdateEndCase{"refused", UpdateEnd::Refused},
                          UpdateEndCase{"timed_out_then_not_json", UpdateEnd::TimedOutThenNotJson})),
    [](const ::testing::TestParamInfo<std::tuple<UpdateErrorCase, UpdateEndCase>>& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

TEST_F(ChannelLoginTest, EachChannelLogoutWaitsInTwelveUntilTheSdkSendsThirteen) {
  for (int mode : {20, 100, 7, 6}) {
    SCOPED_TRACE(mode);
    channel(mode);
    store().setIntegerForKey(LoginManager::kLoginedFlagKey, 3);
    h().java().clearCalls();
    h().java().scriptSdkLogins({mode == 100 ? "raw:{\"uid\":\"u1\",\"sdkParam\":{}}" : "ok"});
    LoginManager::initMode();
    ASSERT_TRUE(reach(5));
    // Java calls logout; the SDK's answer comes a frame later.
    machine().setLoginState(LoginManager::LOGOUT);
    EXPECT_EQ(state(), 12);
    EXPECT_EQ(sdkCalls("logout"), (std::vector<std::string>{"logout ()V"}));
    EXPECT_NE(LoginManager::getLoginedFlag(), 0);
    frames();
    EXPECT_EQ(state(), 13);
    EXPECT_EQ(LoginManager::getLoginedFlag(), 0);
    EXPECT_EQ(h().controller().getSceneType(), GameController::SceneType_Loading);
  }
}

TEST_F(ChannelLoginTest, ACancelledSdkLoginLeavesTheFlowInThreeWithNoRequest) {
  channel(20);
  h().java().scriptSdkLogins({"cancel"});
  LoginUI::initManager();
  h().step(3.0);
  EXPECT_EQ(state(), 3);
  EXPECT_EQ(sdkCalls("login"), (std::vector<std::string>{"login ()V"}));
  EXPECT_TRUE(callsOf("main", "10001").empty());
}

TEST_F(ChannelLoginTest, OneWeChatResultSignsInOnceAndRepeatedResultsSendNothingUntilShowLoginCountsAfresh) {
  channel(7);
  store().setIntegerForKey(LoginManager::kLoginedFlagKey, 2);
  // Two results before the first state 4: nothing is sent, nothing shown.
  h().java().scriptSdkLogins({"duplicate", "ok"});
  LoginUI::initManager();
  frames();
  EXPECT_EQ(state(), 4);
  h().step(2.0);
  EXPECT_TRUE(callsOf("main", "10001").empty());
  EXPECT_TRUE(testsupport::toastRecords().empty());
  // showLogin counts afresh: one result then state 4 sends one request. A
  // second result and state 4 while that login goes on send nothing more.
  machine().showLogin(2);
  h().java().sendToNative(DesktopJavaLayer::kSdkResultMessage, R"({"platform":2,"code":"wx-code-again"})");
  h().java().sendToNative(LoginManager::kJavaSetStateMessage, "4");
  ASSERT_TRUE(mainLogins(1));
  EXPECT_EQ(mainBodies().at(0),
            tencentBody(R"(,"Register":0,"DemoSign":0,"SubPlat":2,"SDKParam":{"code":"wx-code-2"})"));
  ASSERT_TRUE(reach(5));
  h().settleHttp();
  EXPECT_EQ(callsOf("main", "10001").size(), 1u);
}

TEST_F(ChannelLoginTest, YsdkSendsARequestForEveryResultFollowedByStateFour) {
  channel(6);
  store().setIntegerForKey(LoginManager::kLoginedFlagKey, 2);
  LoginUI::initManager();
  ASSERT_TRUE(mainLogins(1));
  sendJava(DesktopJavaLayer::kSdkResultMessage, R"({"platform":2,"accessToken":"a2","openid":"o2"})");
  sendJava(LoginManager::kJavaSetStateMessage, "4");
  ASSERT_TRUE(mainLogins(2));
  EXPECT_EQ(mainBodies().at(1), ysdkBody("o2", "a2", 1));
}

TEST_F(ChannelLoginTest, ASimpleStateFourWithoutAParameterSendsNothingUntilAResultBringsOne) {
  channel(100);
  h().java().scriptSdkLogins({"raw:{\"uid\":\"u1\"}", "raw:not json"});
  LoginUI::initManager();
  frames();
  EXPECT_EQ(state(), 4);
  h().step(2.0);
  EXPECT_TRUE(callsOf("main", "10001").empty());
  // A result with "sdkParam", then 4: signed in; one without it keeps the earlier value.
  sendJava(DesktopJavaLayer::kSdkResultMessage, R"({"uid":"u0","sdkParam":[1]})");
  sendJava(DesktopJavaLayer::kSdkResultMessage, R"({"uid":"u1"})");
  sendJava(LoginManager::kJavaSetStateMessage, "4");
  ASSERT_TRUE(reach(5));
  EXPECT_EQ(mainBodies(), (std::vector<std::string>{simpleBody("[1]")}));
}

TEST_F(ChannelLoginTest, SimpleReportsEnteringTheHallToTheSdkPlusObjectInStateEleven) {
  channel(100);
  h().java().scriptSdkLogins({"raw:{\"uid\":\"u1\",\"sdkParam\":{\"t\":1}}"});
  LoginUI::initManager();
  ASSERT_TRUE(reach(5));
  ASSERT_TRUE(h().pump([&] {
    h().step(0.25);
    return h().controller().getSceneType() == GameController::SceneType_Hall;
  }));
  const auto reports = h().java().callsOf("reportData");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].className, DesktopJavaLayer::kSDKPlusRealizationClass);
  EXPECT_EQ(std::get<std::string>(reports[0].args.at(0)), R"({"reportType":1101,"id":7000000001,"name":"desktop"})");
}

TEST_F(ChannelLoginTest, KeptOpenIdsAreSealedInTheSettingsFileAndAPlainOneFromAnEarlierBuildIsUsedAndRewritten) {
  channel(20);
  // An earlier build kept it in the clear.
  store().setStringForKey(LoginMode_KuPai::kOpenIdKey, "kp-plain-oid");
  store().flush();
  LoginUI::initManager();
  ASSERT_TRUE(mainLogins(1));
  EXPECT_EQ(mainBodies().at(0), kupaiBody(R"({"openid":"kp-plain-oid"})"));
  EXPECT_EQ(settingsBytes().find("kp-plain-oid"), std::string::npos);
  ASSERT_TRUE(reach(5));
  // The Tencent openid the server returned, likewise.
  channel(7);
  store().setIntegerForKey(LoginManager::kLoginedFlagKey, 2);
  LoginManager::initMode();
  ASSERT_TRUE(mainLogins(2));
  ASSERT_TRUE(reach(5));
  EXPECT_EQ(channelsdk::keptId(LoginMode_Tencent::kOpenIdKey), "wx-oid-desktop");
  const std::string bytes = settingsBytes();
  EXPECT_EQ(bytes.find("wx-oid-desktop"), std::string::npos);
  EXPECT_EQ(bytes.find("puid-desktop"), std::string::npos);
  // Nor does any code, token or openid reach the log.
  for (const auto& line : log_.lines()) {
    for (const char* secret : {"kp-plain-oid", "puid-desktop", "wx-oid-desktop", "wx-code", testsupport::LoginServers::kMainToken}) {
      EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
    }
  }
}

}  // namespace
