#pragma once
// What the Tencent (mode 7) and YSDK (mode 6) logins share: three login
// platforms, 1 device id, 2 WeChat, 3 QQ, named by one number in
// "login_logined_flags", showLogin(int), the device-id box and the SDK's
// result {"platform", "code", "accessToken", "openid"}. A device that signed
// in before starts on its platform again; the first start offers the choice
// of paths. The device-id path first shows the device-id box, once per logout
// cycle, whose buttons lead to WeChat, QQ or on with the device id. The
// logout waits for the SDK's "13".
#include <string>

#include "login/LoginManager.h"

class LoginMode_Platforms : public LoginManager {
 public:
  enum Platform { PLATFORM_DEVICE = 1, PLATFORM_WECHAT = 2, PLATFORM_QQ = 3 };

  LoginMode_Platforms();

  // State 1: a kept flag above 0 goes to state 3, else state 2.
  void work_CheckLogin() override;
  // State 3: showLogin with the kept flag.
  void work_GetLoginInfo() override;

  int getCurrentPlatform() const { return platform_; }

 protected:
  // The device-id path: the device-id box while "show_imei_bind" is true,
  // else `deviceResult` handed over as the SDK's result and state 4.
  void signInWithDeviceId(const std::string& deviceResult);
  // Reads the SDK result's members; false (nothing changed) when it does not parse.
  bool readResult(const std::string& json, std::string* code);
  // Re-arms the device-id box and logs out of the SDK.
  void logoutOfSdk();
  // The name of the stored login flag's platform; `other` for another flag.
  static std::string platformName(const char* other);

  int keptFlag_ = 0;
  int platform_ = 0;
  std::string accessToken_;
  std::string openId_;
};
