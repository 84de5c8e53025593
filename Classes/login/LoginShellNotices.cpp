#include "login/LoginShellNotices.h"

#include "engine/base/Log.h"
#include "login/LoginManager.h"
#include "login/LoginUI.h"
#include "login/LoginUserInfo.h"
#include "login/StepPostManager.h"

namespace {

constexpr const char* kTag = "Login";

}  // namespace

void LoginShellNotices::install() {
  static LoginShellNotices notices;
  ShellNotices::install(&notices);
}

void LoginShellNotices::postStartupStep(int step) { StepPostManager::instance(false)->post(step, nullptr); }

bool LoginShellNotices::isSdkInitFinished() const { return LoginUserInfo::instance(true)->getSdkInitFinish(); }

void LoginShellNotices::showLogin() { LoginUI::showUI(); }

void LoginShellNotices::setLoginState(int state) {
  // The machine the login made, never a new one: a machine made here would
  // be a plain one on the singleton clear list, and the restart of its own
  // logout would delete it inside its own setLoginState. A hall reached
  // without the login (a host or test run that skipped it) has none, and
  // there is no sign-in to end.
  if (!LoginManager::existingInstance()) {
    IV_LOGW(kTag, "login state %d asked with no login machine: nothing to log out", state);
    return;
  }
  LoginManager::current()->setLoginState(state);
}
