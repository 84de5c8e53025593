#pragma once
// The account flow's answers to the network layer's session notices: signing
// out goes to the login state machine, renewing the hall login to the game
// controller, the channel SDK's results to the login-path record. Each
// singleton is created on first use, as when the network layer called it.
#include <string>

#include "network/SessionNotices.h"

class LoginSessionNotices final : public SessionNotices {
 public:
  void logOut() override;
  void reLoginHallSocket(bool loginStation) override;
  void setThreePathData(const std::string& data) override;
  void setSdkInitFinish(bool finished) override;

  // Installs the process's one instance; the application does this at start-up.
  static void install();
};
