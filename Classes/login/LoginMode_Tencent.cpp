/*
 * Builds the main-server login for WeChat, QQ or the device id from the last SDK result, or for
 * WeChat from a kept openid. showLogin resets the result count and starts the chosen path, and
 * setThreePathData reads the SDK's answer into the shared fields. work_LinkMainServer then picks
 * the body's members by platform_, and an accepted reply replaces the kept openid first and sets
 * the login flag last.
 */
#include "login/LoginMode_Tencent.h"

#include "foundation/JsonSafeGetUtil.h"
#include "login/ChannelSdk.h"
#include "login/LoginBody.h"
#include "login/LoginUserInfo.h"
#include "login/StepPostManager.h"

void LoginMode_Tencent::showLogin(int platform) {
  StepPostManager::instance(false)->post(6, nullptr);
  wechatResults_ = 0;
  switch (platform) {
    case PLATFORM_DEVICE:
      signInWithDeviceId(R"({"platform":1})");
      break;
    case PLATFORM_WECHAT:
      if (!getOpenId().empty()) {
        // No SDK result sets the platform on this path, so it is set here, before the state moves
        // to the step that reads it.
        platform_ = PLATFORM_WECHAT;
        setLoginState(LINK_MAIN_SERVER);
      } else {
        channelsdk::login(PLATFORM_WECHAT);
      }
      break;
    case PLATFORM_QQ:
      channelsdk::login(PLATFORM_QQ);
      break;
    default:
      break;
  }
}

void LoginMode_Tencent::setThreePathData(std::string json) {
  if (!readResult(json, &wechatCode_)) return;
  if (platform_ == PLATFORM_WECHAT) ++wechatResults_;
}

void LoginMode_Tencent::work_LinkMainServer() {
  // With a kept openid the count is 0 and with a first code it is 1, and both send; a second
  // result makes it 2 and ends here.
  if (platform_ == PLATFORM_WECHAT && wechatResults_ > 1) return;
  LoginBody body;
  body.text("PlatformId", getPlatformId())
      .aliases()
      .version()
      .text("UserFrom", getUserForm())
      .text("Channel", getChannel())
      .device();
  if (platform_ >= PLATFORM_DEVICE && platform_ <= PLATFORM_QQ) {
    // For QQ this gives DemoSign 0 and SubPlat 3, for the device id 1 and 1.
    body.number("Register", 0)
        .number("DemoSign", platform_ == PLATFORM_DEVICE ? 1 : 0)
        .number("SubPlat", platform_);
    if (platform_ == PLATFORM_WECHAT) {
      const std::string openId = getOpenId();
      if (!openId.empty()) {
        body.textObject("SDKParam", {{"openid", openId}});
      } else {
        // A code signs in once.
        body.textObject("SDKParam", {{"code", wechatCode_}});
        wechatCode_.clear();
      }
    } else if (platform_ == PLATFORM_QQ) {
      body.textObject("SDKParam", {{"access_token", accessToken_}, {"openid", openId_}});
    }
  }
  sendMainLogin(body.finish());
  LoginUserInfo::instance(true)->setLoginPath(platform_);
}

void LoginMode_Tencent::work_LinkMainServerDone(const std::string& reply) {
  rapidjson::Document document;
  if (!channelsdk::replyGoesOn(*this, reply, &document)) return;
  saveOpenId(document.IsObject() ? JsonSafeGetUtil<std::string>::get(document, "data", "SDKReturn", "openid")
                                 : std::string());
  LoginManager::work_LinkMainServerDone(reply);
  // Whatever the common handling did: the next start signs in on this platform.
  setLoginedFlag(platform_);
}

void LoginMode_Tencent::work_logout() {
  wechatResults_ = 0;
  saveOpenId("");
  logoutOfSdk();
}

std::string LoginMode_Tencent::getLoginPlatformName() { return platformName(" "); }

void LoginMode_Tencent::saveOpenId(const std::string& id) { channelsdk::keepId(kOpenIdKey, id); }

std::string LoginMode_Tencent::getOpenId() { return channelsdk::keptId(kOpenIdKey); }
