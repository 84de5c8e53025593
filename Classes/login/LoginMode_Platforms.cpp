/*
 * Runs the part of the three-platform login that does not depend on the form of the login body.
 * work_CheckLogin stores the login flag and picks the state, and work_GetLoginInfo later hands
 * that stored flag to the subclass's showLogin. Results come back through readResult, which fills
 * the platform, token and openid fields the subclasses build their login from.
 */
#include "login/LoginMode_Platforms.h"

#include "engine/platform/SettingsStore.h"
#include "foundation/LanguageManager.h"
#include "login/ChannelSdk.h"
#include "login/IMEIBindMsgBox.h"
#include "login/LoginUserInfo.h"

LoginMode_Platforms::LoginMode_Platforms() {
  LoginUserInfo* info = LoginUserInfo::instance(true);
  info->setLoginPathSwitch(true);
  info->setLoginPathHasImei(true);
}

void LoginMode_Platforms::work_CheckLogin() {
  keptFlag_ = getLoginedFlag();
  setLoginState(keptFlag_ > 0 ? GET_LOGIN_INFO : SELECT_LOGIN_PATH);
}

void LoginMode_Platforms::work_GetLoginInfo() { showLogin(keptFlag_); }

void LoginMode_Platforms::signInWithDeviceId(const std::string& deviceResult) {
  if (engine::SettingsStore::getInstance().getBoolForKey(IMEIBindMsgBox::kShowFlagKey, true)) {
    IMEIBindMsgBox* box = IMEIBindMsgBox::showUI();
    if (!box) return;
    box->setBtnCallFun([this, deviceResult](int button) {
      switch (button) {
        case 1:
          channelsdk::login(PLATFORM_WECHAT);
          break;
        case 2:
          channelsdk::login(PLATFORM_QQ);
          break;
        case 3:
          // The result is handed over before the state moves, because it names the platform that
          // the main-server step reads.
          LoginUserInfo::instance(true)->setThreePathData(deviceResult);
          setLoginState(LINK_MAIN_SERVER);
          break;
        default:
          break;
      }
    });
    return;
  }
  LoginUserInfo::instance(true)->setThreePathData(deviceResult);
  setLoginState(LINK_MAIN_SERVER);
}

bool LoginMode_Platforms::readResult(const std::string& json, std::string* code) {
  channelsdk::PlatformResult result;
  if (!channelsdk::readPlatformResult(json, &result)) return false;
  platform_ = result.platform;
  // A caller with no use for the code passes null, and the code is then dropped.
  if (code) *code = std::move(result.code);
  accessToken_ = std::move(result.accessToken);
  openId_ = std::move(result.openId);
  return true;
}

void LoginMode_Platforms::logoutOfSdk() {
  engine::SettingsStore& store = engine::SettingsStore::getInstance();
  store.setBoolForKey(IMEIBindMsgBox::kShowFlagKey, true);
  store.flush();
  channelsdk::logout();
}

std::string LoginMode_Platforms::platformName(const char* other) {
  const char* key = nullptr;
  // Goes by the stored flag, not by platform_, so a platform read from a result counts only once
  // the flag is set.
  switch (getLoginedFlag()) {
    case PLATFORM_DEVICE:
      key = "login_platform_imei";
      break;
    case PLATFORM_WECHAT:
      key = "login_platform_weixin";
      break;
    case PLATFORM_QQ:
      key = "login_platform_qq";
      break;
    default:
      return other;
  }
  return LanguageManager::instance(true)->getLanguage(key);
}
