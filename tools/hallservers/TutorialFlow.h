#pragma once
// The new player's tutorial battle for hallservers: the game server's answer
// to "10305" names the tutorial stage's map (whose id is the stage's) and a
// loopback battle server that plays it as a one-player guide battle, so the
// tutorial's own commands (units, a building, the pause) are echoed. Once
// the player has loaded, the battle time moves with the servers' loop; when
// the client reports its end (70026, after the tutorial's last step named
// the winner), the server ends the battle with the report (80026) naming that
// team, and the client goes back to the hall.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/logic/BattleStart.h"

namespace testsupport {
class LoopbackBattleServer;
}

class TutorialFlow {
 public:
  // `start` is a campaign start on the tutorial's map whose person seat
  // (robotstart::kPersonId) becomes `playerId`.
  TutorialFlow(BattleStartMessage start, int64_t playerId);
  ~TutorialFlow();
  TutorialFlow(const TutorialFlow&) = delete;
  TutorialFlow& operator=(const TutorialFlow&) = delete;

  bool listening() const;
  uint16_t port() const;
  // The game server's answer to "10305".
  std::string battleJson() const;
  // Called every tick of the servers' loop.
  void tick();
  void stop();

 private:
  std::unique_ptr<testsupport::LoopbackBattleServer> server_;
  int64_t playerId_ = 0;
  int16_t team_ = 0;
  // The player's logins: the one being played and the last one ended.
  int playing_ = 0;
  int ended_ = 0;
  size_t requestsSeen_ = 0;
};
