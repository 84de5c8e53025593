#pragma once
// The account flow's answers to the application shell (ShellNotices): start-up
// steps go to StepPostManager, the SDK state is the login record's, and the
// loading scene opens the login screen. Installed once at start-up.
#include "app/ShellNotices.h"

class LoginShellNotices final : public ShellNotices {
 public:
  static void install();

  void postStartupStep(int step) override;
  bool isSdkInitFinished() const override;
  void showLogin() override;
  void setLoginState(int state) override;
};
