/*
 * Signs in with an account and a password that pass through LoginUserInfo: showLogin puts the
 * remembered pair there, or opens the account box, and work_LinkMainServer reads it back for the
 * main-server login. When the reply has been handled, rememberInfo stores what LoginUserInfo then
 * holds, so that the next showLogin can skip the box. The record must therefore be filled before
 * the state moves to LINK_MAIN_SERVER.
 */
#include "login/LoginMode_ID.h"

#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "foundation/LanguageManager.h"
#include "login/LoginMsgBox.h"
#include "login/LoginUserInfo.h"
#include "network/DeviceKeyStore.h"

namespace {

constexpr const char* kTag = "Login";

}  // namespace

LoginMode_ID::LoginMode_ID() {
  LoginUserInfo* info = LoginUserInfo::instance(true);
  info->setLoginPathSwitch(false);
  info->setLoginPathHasImei(false);
}

void LoginMode_ID::work_LinkMainServer() {
  LoginUserInfo* info = LoginUserInfo::instance(true);
  sendMainLogin(mainLoginBody(info->getFirstPathId(), info->getFirstPathPw(), 0));
}

void LoginMode_ID::work_LinkMainServerDone(const std::string& reply) {
  LoginManager::work_LinkMainServerDone(reply);
  // After a refusal the logout has emptied both, so nothing stays kept.
  rememberInfo();
}

void LoginMode_ID::showLogin() {
  const auto [account, password] = getRememberInfo();
  // An account kept without its password is not enough, and a login flag of 0 leads to the box
  // even with both kept.
  if (!account.empty() && !password.empty() && getLoginedFlag() != 0) {
    LoginUserInfo* info = LoginUserInfo::instance(true);
    info->setFirstPathId(account);
    info->setFirstPathPw(password);
    setLoginState(LINK_MAIN_SERVER);
    return;
  }
  LoginMsgBox::showUI();
}

std::string LoginMode_ID::getLoginPlatformName() {
  return LanguageManager::instance(true)->getLanguage("login_platform_base");
}

void LoginMode_ID::rememberInfo() {
  LoginUserInfo* info = LoginUserInfo::instance(true);
  engine::SettingsStore& store = engine::SettingsStore::getInstance();
  store.setStringForKey(kRememberIdKey, info->getFirstPathId());
  const std::string password = info->getFirstPathPw();
  std::string sealed;
  // An empty password is not sealed at all, so the warning below tells only of a sealing that
  // failed.
  if (keepPassword_ && !password.empty()) {
    sealed = DeviceKeyStore::current().seal(password);
    if (sealed.empty()) IV_LOGW(kTag, "the device cannot protect the password; it is not kept");
  }
  store.setStringForKey(kRememberPwKey, sealed);
  store.flush();
}

std::pair<std::string, std::string> LoginMode_ID::getRememberInfo() {
  const engine::SettingsStore& store = engine::SettingsStore::getInstance();
  std::string account = store.getStringForKey(kRememberIdKey);
  const std::string kept = store.getStringForKey(kRememberPwKey);
  std::string password;
  DeviceKeyStore& keys = DeviceKeyStore::current();
  // An empty stored value ends in this branch, so it reaches neither the key store nor the branch
  // for plain values.
  if (kept.empty()) {
  } else if (keys.isSealed(kept)) {
    // One that does not open (another device's key, altered) counts as none.
    if (!keys.open(kept, &password)) password.clear();
  } else {
    // An earlier build's plain value: accepted, and written back protected
    // at the next remembering.
    password = kept;
  }
  return {std::move(account), std::move(password)};
}
