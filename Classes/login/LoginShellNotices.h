#pragma once
// The account flow's answers to the application shell (ShellNotices): start-up
// steps go to StepPostManager, the SDK state is the login record's, the
// loading scene opens the login screen, and a state asked by the shell (the
// logout after a refused hall login) goes to the login machine that exists;
// with none, it is logged and no machine is made. Installed once at start-up.
#include "app/ShellNotices.h"

class LoginShellNotices final : public ShellNotices {
 public:
  static void install();

  void postStartupStep(int step) override;
  bool isSdkInitFinished() const override;
  void showLogin() override;
  void setLoginState(int state) override;
};
