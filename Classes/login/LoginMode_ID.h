#pragma once
// Account login (mode 2): an account and a password, typed into the login
// box or remembered from the last login on this device. The password is
// remembered only in sealed form (the device key store's authenticated
// encryption), and only while the login box's remember check box is ticked.
#include <string>
#include <utility>

#include "login/LoginManager.h"

class LoginMode_ID : public LoginManager {
 public:
  static constexpr const char* kRememberIdKey = "login_remember_id";
  static constexpr const char* kRememberPwKey = "login_remember_pw";

  LoginMode_ID();

  void work_LinkMainServer() override;
  void work_LinkMainServerDone(const std::string& reply) override;
  void showLogin() override;
  std::string getLoginPlatformName() override;

  // Writes the current account, and the password sealed (or removes the kept
  // password when it is not to be kept or cannot be sealed), then flushes.
  void rememberInfo();

  // The remembered account and password (opened again); "" for what is not
  // kept. A plain password left by an earlier build is accepted as it is.
  static std::pair<std::string, std::string> getRememberInfo();
  // Whether the password is to be kept: the login box's remember check box
  // (ticked unless the player unticks it).
  void setKeepPassword(bool keep) { keepPassword_ = keep; }
  bool getKeepPassword() const { return keepPassword_; }

 private:
  bool keepPassword_ = true;
};
