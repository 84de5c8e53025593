#pragma once
// The end of the login as the desktop host plays it until the account flow
// does: the game-server login "10001" to the given game server, whose reply
// names the player, the player's keys and the hall socket's address; then the
// hall is entered (scene type 3). The reply's other members are the account
// flow's.
#include <cstdint>
#include <string>

namespace host {

class HostLoginEnd {
 public:
  explicit HostLoginEnd(std::string gameServerUrl);

  // Sends the login (once); the hall follows when its reply has been taken.
  void start();
  bool started() const { return started_; }
  bool done() const { return done_; }
  // The player and hall address the reply gave.
  int64_t playerId() const { return playerId_; }
  const std::string& hallAddress() const { return hallAddress_; }

 private:
  void onReply(const std::string& reply);

  std::string gameServerUrl_;
  bool started_ = false;
  bool done_ = false;
  int64_t playerId_ = 0;
  std::string hallAddress_;
};

}  // namespace host
