#pragma once
// The KuPai channel's login (mode 20). The channel SDK in the Java layer signs
// the player in and hands over its login code; the main-server login carries
// it, or on later starts the channel user id the main server returned
// ("PUid"), kept sealed on this device. Every accepted sign-in is reported to
// the SDK with its id and token. The logout waits for the SDK's "13".
#include <string>

#include "login/LoginManager.h"

class LoginMode_KuPai : public LoginManager {
 public:
  static constexpr const char* kOpenIdKey = "login_logined_kupai_openid";

  void work_LinkMainServer() override;
  void work_LinkMainServerDone(const std::string& reply) override;
  void work_logout() override;
  void showLogin() override;
  // The SDK's login code, kept whole (not parsed).
  void setThreePathData(std::string text) override;

  void saveOpenId(const std::string& id);
  std::string getOpenId();

 private:
  std::string code_;
};
