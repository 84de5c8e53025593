#pragma once
// The login-path record. The channel SDK's results arrive here from the Java
// layer: its login result is handed on at once to the current login mode, and
// the flag that the SDK finished initialising is kept for the launch scene.
#include <string>

#include "foundation/Singleton.h"

class LoginUserInfo : public Singleton<LoginUserInfo> {
 public:
  LoginUserInfo() = default;
  virtual ~LoginUserInfo() = default;

  virtual bool getSdkInitFinish() const { return sdkInitFinish_; }
  virtual void setSdkInitFinish(bool finished) { sdkInitFinish_ = finished; }

  // Hands the channel's login result to the current login mode, which parses
  // it; nothing is kept here.
  void setThreePathData(std::string data);

 private:
  bool sdkInitFinish_ = false;
};
