#pragma once
// The login state machine's state and the hook through which the current login
// mode receives the channel SDK's login result. Each login channel's mode is a
// subclass that overrides the hooks it needs. Registers no clear function: it
// outlives a soft restart.
#include <string>

#include "foundation/Singleton.h"

class LoginManager : public Singleton<LoginManager> {
 public:
  enum LoginState {
    LOGOUT = 12,
  };

  LoginManager() = default;
  virtual ~LoginManager() = default;

  // Moves the state machine to `state`.
  void setLoginState(int state) { loginState_ = state; }
  virtual int getLoginState() const { return loginState_; }

  // The channel SDK's login result; the base mode has no channel and ignores it.
  virtual void setThreePathData(std::string data);

  // The build's user-origin code, asked of the platform configuration each time.
  virtual std::string getUserForm();

 private:
  int loginState_ = 0;
};
