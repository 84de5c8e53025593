#pragma once
// What the network layer tells the account flow above it: the server refused
// the account and the player confirmed (sign out), the hall session has to be
// signed in again, and the channel SDK's results that the Java layer
// delivers. The login module installs its answers at start-up
// (LoginSessionNotices::install); until then nothing happens, which is what a
// headless run needs.
//
// Main thread only.
#include <string>

class SessionNotices {
 public:
  virtual ~SessionNotices() = default;

  // The player confirmed the box of a refused account: back to the login.
  virtual void logOut() {}
  // The game server says the hall login expired: renew it.
  virtual void reLoginHallSocket(bool /*loginStation*/) {}
  // The channel SDK's login result, and that the SDK has finished initialising.
  virtual void setThreePathData(const std::string& /*data*/) {}
  virtual void setSdkInitFinish(bool /*finished*/) {}

  // The installed answers, or the defaults when none are installed.
  static SessionNotices& current();
  // Installs `notices` (not owned); null restores the defaults.
  static void install(SessionNotices* notices);
};
