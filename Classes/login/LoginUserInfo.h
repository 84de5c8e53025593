#pragma once
// What the login flow knows of the account before the servers answer: the
// login paths the mode offers, the path chosen, the account and password of
// the account login (in memory only), the user alias of the step reports and
// whether the channel SDK has finished starting. The Java layer's named
// messages write into it. A soft restart makes it afresh.
#include <string>
#include <utility>

#include "foundation/Singleton.h"

class LoginUserInfo : public Singleton<LoginUserInfo> {
 public:
  LoginUserInfo() = default;
  virtual ~LoginUserInfo() = default;

  virtual bool getLoginPathSwitch() const { return m_loginPathSwitch; }
  virtual void setLoginPathSwitch(bool on) { m_loginPathSwitch = on; }
  virtual bool getLoginPathHasImei() const { return m_loginPathHasImei; }
  virtual void setLoginPathHasImei(bool has) { m_loginPathHasImei = has; }
  virtual bool getLoginPathCanImei() const { return m_loginPathCanImei; }
  virtual void setLoginPathCanImei(bool can) { m_loginPathCanImei = can; }
  virtual int getLoginPath() const { return m_loginPath; }
  virtual void setLoginPath(int path) { m_loginPath = path; }
  // The member name under which the step reports send the device id.
  virtual std::string getUserAlias() const { return m_userAlias; }
  virtual void setUserAlias(std::string alias) { m_userAlias = std::move(alias); }
  virtual std::string getFirstPathId() const { return m_firstPathId; }
  virtual void setFirstPathId(std::string id) { m_firstPathId = std::move(id); }
  virtual std::string getFirstPathPw() const { return m_firstPathPw; }
  virtual void setFirstPathPw(std::string password) { m_firstPathPw = std::move(password); }
  virtual bool getSdkInitFinish() const { return sdkInitFinish_; }
  virtual void setSdkInitFinish(bool finished) { sdkInitFinish_ = finished; }

  // The logout's clearing: the path and the account's id and password; the
  // path flags, the alias and the SDK flag stay.
  void clearLoginData();

  // Hands the channel's login result to the current login mode, which parses
  // it; nothing is kept here.
  void setThreePathData(std::string data);

 private:
  bool m_loginPathSwitch = false;
  bool m_loginPathHasImei = false;
  bool m_loginPathCanImei = false;
  int m_loginPath = 0;
  std::string m_userAlias = "PowerENCID";
  std::string m_firstPathId;
  std::string m_firstPathPw;
  bool sdkInitFinish_ = false;
};
