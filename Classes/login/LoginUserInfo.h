#pragma once
// The login-path record. The channel SDK's results arrive here from the Java
// layer: its login result is handed on at once to the current login mode, and
// the flag that the SDK finished initialising is kept for the launch scene.
#include <string>
#include <utility>

#include "foundation/Singleton.h"

class LoginUserInfo : public Singleton<LoginUserInfo> {
 public:
  LoginUserInfo() = default;
  virtual ~LoginUserInfo() = default;

  // The member name under which the step reports send the device id.
  virtual std::string getUserAlias() const { return m_userAlias; }
  virtual void setUserAlias(std::string alias) { m_userAlias = std::move(alias); }
  virtual bool getSdkInitFinish() const { return sdkInitFinish_; }
  virtual void setSdkInitFinish(bool finished) { sdkInitFinish_ = finished; }

  // Hands the channel's login result to the current login mode, which parses
  // it; nothing is kept here.
  void setThreePathData(std::string data);

 private:
  std::string m_userAlias = "PowerENCID";
  bool sdkInitFinish_ = false;
};
