#include "login/LoginMode_Simple.h"

#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"
#include "login/ChannelSdk.h"
#include "login/LoginBody.h"
#include "login/StepPostManager.h"

void LoginMode_Simple::showLogin() {
  StepPostManager::instance(false)->post(6, nullptr);
  channelsdk::login();
}

void LoginMode_Simple::setThreePathData(std::string text) {
  channelsdk::SimpleResult result;
  if (!channelsdk::readSimpleResult(text, &result)) return;
  uid_ = std::move(result.uid);
  // Without "sdkParam" the earlier one stays.
  if (result.hasParam) param_ = std::move(result.param);
}

void LoginMode_Simple::work_LinkMainServer() {
  // Without a parameter from the SDK there is nothing to sign in with: the
  // state stays 4 until the Java layer sends a result and state 4 again.
  rapidjson::Document param;
  if (!engine::JsonReader::parse(param_, param)) return;
  sendMainLogin(LoginBody()
                    .text("PlatformId", getPlatformId())
                    .text("PUid", uid_)
                    .text("PPwd", "")
                    .aliases()
                    .number("Register", 0)
                    .number("DemoSign", 0)
                    .version()
                    .text("UserFrom", getUserForm())
                    .text("Channel", getChannel())
                    .number("SubPlat", 1)
                    .device()
                    .json("SDKParam", param_)
                    .finish());
}

void LoginMode_Simple::work_logout() { channelsdk::logout(); }

void LoginMode_Simple::reportData(std::string text) {
  channelsdk::call(channelsdk::kSdkPlusObject, "reportData", "Ljava/lang/String;", {JavaValue(std::move(text))});
}
