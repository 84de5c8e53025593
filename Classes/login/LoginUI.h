#pragma once
// The login screen. The loading scene opens it, and with it the login flow.
// This holds its entry point so far: it notes that the login was opened (a log
// line, and a count the host and tests read) and starts the login state
// machine (initManager), which the running scene holds so its timers run;
// the screen itself, its layout and its buttons come with the rest of the
// login screens.
class LoginUI {
 public:
  static constexpr int kViewId = 55;

  static void showUI();
  // How often the login screen was opened in this process.
  static int getOpenCount();
  // Takes the current state machine off its holder, makes the build's login
  // mode (which starts at state 1) and lets the running scene hold it.
  static void initManager();
};
