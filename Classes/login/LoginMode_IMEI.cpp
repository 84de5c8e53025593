/*
 * Signs in without asking anything: showLogin goes straight to LINK_MAIN_SERVER, and the login
 * body is built with an empty account and password and 1 as its last argument.
 */
#include "login/LoginMode_IMEI.h"

#include "foundation/LanguageManager.h"
#include "login/LoginUserInfo.h"

LoginMode_IMEI::LoginMode_IMEI() {
  LoginUserInfo* info = LoginUserInfo::instance(true);
  info->setLoginPathSwitch(false);
  info->setLoginPathHasImei(false);
}

void LoginMode_IMEI::work_LinkMainServer() { sendMainLogin(mainLoginBody("", "", 1)); }

void LoginMode_IMEI::showLogin() { setLoginState(LINK_MAIN_SERVER); }

std::string LoginMode_IMEI::getLoginPlatformName() {
  return LanguageManager::instance(true)->getLanguage("login_platform_imei");
}
