#pragma once
// Device-id login (mode 1): the main server knows the device by its "Alias"
// and "UserAlias"; no account, no password, nothing to type.
#include "login/LoginManager.h"

class LoginMode_IMEI : public LoginManager {
 public:
  LoginMode_IMEI();

  void work_LinkMainServer() override;
  void showLogin() override;
  std::string getLoginPlatformName() override;
};
