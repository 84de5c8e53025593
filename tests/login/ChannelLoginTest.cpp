// The channel logins (KuPai 20, Simple 100, Tencent 7, YSDK 6) end to end on
// the stepped director: the desktop Java layer plays the channel SDK from a
// script and answers in a later frame on the main thread, the routed
// loopback servers answer the logins. The golden main bodies of every mode
// and platform, the Java calls of each road, the replies' side effects, the
// logouts that wait for the SDK, the WeChat result count and the Simple
// parameter, and the openids kept only sealed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/GameController.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/platform/SettingsStore.h"
#include "login/ChannelSdk.h"
#include "login/IMEIBindMsgBox.h"
#include "login/LoginMode_KuPai.h"
#include "login/LoginMode_Platforms.h"
#include "login/LoginMode_Tencent.h"
#include "login/LoginSessionNotices.h"
#include "login/LoginTestSupport.h"
#include "login/SelectLoginMsgBox.h"
#include "network/JNICallManager.h"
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
  std::string settingsBytes() {
    store().flush();
    std::ifstream file(h().writable().path() + "/settings.json", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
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

}  // namespace
