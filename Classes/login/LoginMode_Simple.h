#pragma once
// The plain channel SDK's login (mode 100). The SDK in the Java layer signs
// the player in and hands over {"uid", "sdkParam"}; the main-server login
// sends the uid and passes "sdkParam" on as the JSON value it is. Nothing is
// kept across starts; the game's data reports go on to the SDK. The logout
// waits for the SDK's "13".
#include <string>

#include "login/LoginManager.h"

class LoginMode_Simple : public LoginManager {
 public:
  void work_LinkMainServer() override;
  void work_logout() override;
  void showLogin() override;
  void setThreePathData(std::string text) override;
  void reportData(std::string text) override;

 private:
  std::string uid_;
  // "sdkParam" of the last result that had one, as compact JSON text.
  std::string param_;
};
