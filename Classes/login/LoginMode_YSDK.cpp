/*
 * Turns the SDK's token and openid, or the fixed device ids, into a main-server login. showLogin
 * starts the chosen platform, setThreePathData fills the shared fields, and work_LinkMainServer
 * picks one of two body forms by platform_, which must therefore be set before the state moves
 * there. After the reply the login flag takes the same number, and a later start hands a positive
 * one back to showLogin.
 */
#include "login/LoginMode_YSDK.h"

#include "login/ChannelSdk.h"
#include "login/LoginBody.h"
#include "login/LoginUserInfo.h"
#include "login/StepPostManager.h"

namespace {

// The device-id body's fixed ids, sent as numbers.
constexpr int kDevicePlatformId = 1;
constexpr int kDeviceUserFrom = 1001;
constexpr int kDeviceChannel = 100101;

// The SDK parameter numbers the platforms differently: WeChat is 2 here but 1 there, QQ is 3 here
// but 2 there, and other platforms become 0.
int userType(int platform) {
  switch (platform) {
    case LoginMode_Platforms::PLATFORM_QQ:
      return 2;
    case LoginMode_Platforms::PLATFORM_WECHAT:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

void LoginMode_YSDK::showLogin(int platform) {
  StepPostManager::instance(false)->post(6, nullptr);
  if (platform == PLATFORM_DEVICE) {
    signInWithDeviceId(R"({"platform":1,"accessToken":"","openid":""})");
    return;
  }
  channelsdk::login(platform);
}

void LoginMode_YSDK::setThreePathData(std::string json) { readResult(json, nullptr); }

void LoginMode_YSDK::work_LinkMainServer() {
  LoginBody body;
  if (platform_ == PLATFORM_DEVICE) {
    body.number("PlatformId", kDevicePlatformId)
        .text("PUid", "")
        .text("PPwd", "")
        .aliases()
        .number("Register", 0)
        .number("DemoSign", 1)
        .version()
        .number("UserFrom", kDeviceUserFrom)
        .number("Channel", kDeviceChannel);
  } else {
    // The one access token is sent under two names, and the openid below serves as both PUid and
    // PPwd.
    const std::string sdkParam = LoginBody()
                                     .text("access_token", accessToken_)
                                     .number("user_type", userType(platform_))
                                     .text("openkey", accessToken_)
                                     .finish();
    body.text("PlatformId", getPlatformId())
        .text("PUid", openId_)
        .text("PPwd", openId_)
        .aliases()
        .json("SDKParam", sdkParam)
        .number("Register", 0)
        .number("DemoSign", 0)
        .version()
        .text("UserFrom", getUserForm())
        .text("Channel", getChannel());
  }
  sendMainLogin(body.device().finish());
  LoginUserInfo::instance(true)->setLoginPath(platform_);
}

void LoginMode_YSDK::work_LinkMainServerDone(const std::string& reply) {
  LoginManager::work_LinkMainServerDone(reply);
  // Also after an error reply or an early stop.
  setLoginedFlag(platform_);
}

void LoginMode_YSDK::work_logout() { logoutOfSdk(); }

std::string LoginMode_YSDK::getLoginPlatformName() { return platformName(""); }
