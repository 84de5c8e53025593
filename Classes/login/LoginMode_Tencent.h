#pragma once
// The Tencent login (mode 7): WeChat or QQ through the channel SDK in the Java
// layer, or the device id. The openid the main server returns for WeChat
// ("SDKReturn"."openid") is kept sealed on this device, so a returning WeChat
// player signs in without the SDK. The login flag becomes the platform of the
// login made.
//
// WeChat results are counted from the last showLogin or logout: while more
// than one has come, state 4 sends nothing, so a repeated callback with a
// spent code cannot start a second sign-in beside the first.
#include <string>

#include "login/LoginMode_Platforms.h"

class LoginMode_Tencent : public LoginMode_Platforms {
 public:
  static constexpr const char* kOpenIdKey = "login_logined_tencent_openid";

  void work_LinkMainServer() override;
  void work_LinkMainServerDone(const std::string& reply) override;
  void work_logout() override;
  void showLogin(int platform) override;
  void setThreePathData(std::string json) override;
  std::string getLoginPlatformName() override;

  void saveOpenId(const std::string& id);
  std::string getOpenId();

 private:
  std::string wechatCode_;
  int wechatResults_ = 0;
};
