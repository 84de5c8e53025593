#pragma once
// The YSDK login (mode 6): WeChat, QQ or any other platform number through the
// channel SDK in the Java layer, which answers with an access token and an
// openid, or the device id, whose body carries the fixed numeric ids. Nothing
// but the login flag and the device-id box's flag is kept; the flag becomes
// the platform of the login tried, even after an error reply.
#include <string>

#include "login/LoginMode_Platforms.h"

class LoginMode_YSDK : public LoginMode_Platforms {
 public:
  void work_LinkMainServer() override;
  void work_LinkMainServerDone(const std::string& reply) override;
  void work_logout() override;
  void showLogin(int platform) override;
  void setThreePathData(std::string json) override;
  std::string getLoginPlatformName() override;
};
