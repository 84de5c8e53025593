#pragma once
// What the application shell asks of the account flow above it: the start-up
// step reports, whether the channel SDK has finished initialising (the SDK
// launch screen may wait for it), opening the login screen from the loading
// scene, and the logout after a refused hall login. The login module installs its answers at start-up
// (LoginShellNotices::install); until then the defaults answer: no report, an
// SDK that has not reported, and no login screen.
//
// Main thread only.
class ShellNotices {
 public:
  virtual ~ShellNotices() = default;

  // Reports start-up step `step` once (1 at launch, 2 and 3 from the launch scene).
  virtual void postStartupStep(int /*step*/) {}
  virtual bool isSdkInitFinished() const { return false; }
  // Opens the login screen, which starts the login flow.
  virtual void showLogin() {}
  // Moves the login state machine (12: the logout step, after a refused hall login).
  virtual void setLoginState(int /*state*/) {}

  // The installed answers, or the defaults when none are installed.
  static ShellNotices& current();
  // Installs `notices` (not owned); null restores the defaults.
  static void install(ShellNotices* notices);
};
