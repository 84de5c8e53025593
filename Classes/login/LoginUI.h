#pragma once
// The login screen. The loading scene opens it, and with it the login flow.
// This holds its entry point so far: it notes that the login was opened (a log
// line, and a count the host and tests read); the screen itself, its layout
// and its buttons come with the rest of the login screens.
class LoginUI {
 public:
  static constexpr int kViewId = 55;

  static void showUI();
  // How often the login screen was opened in this process.
  static int getOpenCount();
};
