/*
 * Signs the player in by a kept channel id when there is one, else by a one-time code from the
 * SDK. showLogin and work_LinkMainServer both ask getOpenId, so a kept id skips the SDK and also
 * wins over a code. An accepted reply replaces the kept id, is reported to the SDK and then goes
 * on to the common handling; work_logout empties the id, so the next showLogin calls the SDK
 * again.
 */
#include "login/LoginMode_KuPai.h"

#include "foundation/JsonSafeGetUtil.h"
#include "login/ChannelSdk.h"
#include "login/LoginBody.h"
#include "login/StepPostManager.h"

void LoginMode_KuPai::showLogin() {
  StepPostManager::instance(false)->post(6, nullptr);
  if (!getOpenId().empty()) {
    setLoginState(LINK_MAIN_SERVER);
    return;
  }
  channelsdk::login();
}

void LoginMode_KuPai::setThreePathData(std::string text) { code_ = std::move(text); }

void LoginMode_KuPai::work_LinkMainServer() {
  LoginBody body;
  body.text("PlatformId", getPlatformId()).text("PUid", "").text("PPwd", "").aliases();
  const std::string openId = getOpenId();
  if (!openId.empty()) {
    body.textObject("SDKParam", {{"openid", openId}});
  } else {
    // A code signs in once.
    body.textObject("SDKParam", {{"code", code_}});
    code_.clear();
  }
  body.number("Register", 0)
      .number("DemoSign", 0)
      .version()
      .text("UserFrom", getUserForm())
      .text("Channel", getChannel())
      .number("SubPlat", 1)
      .device();
  sendMainLogin(body.finish());
}

void LoginMode_KuPai::work_LinkMainServerDone(const std::string& reply) {
  rapidjson::Document document;
  // Nothing below runs for a reply that is stopped here: no id is saved and no report is sent.
  if (!channelsdk::replyGoesOn(*this, reply, &document)) return;
  using Text = JsonSafeGetUtil<std::string>;
  const rapidjson::Value* data = document.IsObject() ? jsonObjectMember(document, "data") : nullptr;
  // Without a data object both values are "", and the save and the report still run with them.
  const std::string id = data ? Text::get(*data, "PUid") : std::string();
  const std::string token = data ? Text::get(*data, "Token") : std::string();
  saveOpenId(id);
  LoginBody report;
  channelsdk::call(channelsdk::kBaseSdkObject, "jniReportData", "Ljava/lang/String;",
                   {JavaValue(report.text("openId", id).text("token", token).finish())});
  LoginManager::work_LinkMainServerDone(reply);
}

void LoginMode_KuPai::work_logout() {
  saveOpenId("");
  channelsdk::logout();
}

void LoginMode_KuPai::saveOpenId(const std::string& id) { channelsdk::keepId(kOpenIdKey, id); }

std::string LoginMode_KuPai::getOpenId() { return channelsdk::keptId(kOpenIdKey); }
