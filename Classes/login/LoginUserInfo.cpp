/*
 * Resets the stored login choice and relays channel results unparsed to the current LoginManager.
 */
#include "login/LoginUserInfo.h"

#include "login/LoginManager.h"

void LoginUserInfo::clearLoginData() {
  m_loginPath = 0;
  m_firstPathId.clear();
  m_firstPathPw.clear();
}

void LoginUserInfo::setThreePathData(std::string data) { LoginManager::current()->setThreePathData(std::move(data)); }
