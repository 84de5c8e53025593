#include "login/LoginShellNotices.h"

#include "login/LoginManager.h"
#include "login/LoginUI.h"
#include "login/LoginUserInfo.h"
#include "login/StepPostManager.h"

void LoginShellNotices::install() {
  static LoginShellNotices notices;
  ShellNotices::install(&notices);
}

void LoginShellNotices::postStartupStep(int step) { StepPostManager::instance(false)->post(step, nullptr); }

bool LoginShellNotices::isSdkInitFinished() const { return LoginUserInfo::instance(true)->getSdkInitFinish(); }

void LoginShellNotices::showLogin() { LoginUI::showUI(); }

void LoginShellNotices::setLoginState(int state) { LoginManager::instance(true)->setLoginState(state); }
