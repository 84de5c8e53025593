// The team rooms the hall servers play: a hall request for a team-creation
// match server (10302) with one of the room types added here is answered
// with the match socket (20302); the next match login is answered with the
// room type's login state (40301) and the room with the player's own seat
// (40309). Where the room has a mate, the server's second player joins
// (40322) a moment after that login. The leader's start (30306) is granted
// (40306 {1}) and the room pushed again in its matching state, which the
// matching float window counts; a cancel stops the matching (the caller's
// 30331 answer, 40331 {1}, confirms it).
//
// Ranked teams are room type 301 (login state 3 keeps the personal ranked
// screen and the room push opens the lobby; state 1 opens the lobby itself),
// the competition's are 410 and 420 with state 12, the robot battle 41 with
// state 9 and a map.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "support/LoopbackGameServer.h"

namespace hallservers {

// The signed-in player the rooms seat.
struct TeamPlayer {
  int64_t id = 0;
  std::string name;
  int32_t militaryRank = 0;
};

// One room type the hall's 10302 leads to.
struct TeamRoom {
  int16_t roomType = 0;
  int32_t loginState = 0;
  int32_t roomId = 0;
  // 40309's team state: 4 formed (the ranked and competition teams), 0 for a room without one.
  int16_t teamState = 4;
  int32_t mapId = 0;
  // The server's second player, who joins after `mateDelay`; id 0: nobody joins.
  TeamPlayer mate;
  std::chrono::milliseconds mateDelay{1000};
  // The matching's estimate (40306 and the matching room push).
  int32_t estimate = 60;
};

// The ranked team (301) the player leads, logged in with `loginState` (3 or 1), whom `mate` joins.
TeamRoom rankedTeam(int32_t loginState, TeamPlayer mate);

class TeamMatchFlow {
 public:
  using Server = testsupport::LoopbackGameServer;
  // 40309's team state while the team is matching.
  static constexpr int16_t kMatchingTeamState = 12;

  TeamMatchFlow(Server& hall, Server& match, TeamPlayer player);
  TeamMatchFlow(const TeamMatchFlow&) = delete;
  TeamMatchFlow& operator=(const TeamMatchFlow&) = delete;

  // Adds (or replaces) the room of `room.roomType`; call before install().
  void add(TeamRoom room);
  // Answers 10302 on the hall socket and the leader's start (30306) on the match socket.
  void install();

  // The answer to a match login (30301) after a 10302 of one of the rooms;
  // false (and `replies` untouched) when none is pending.
  bool login(std::vector<std::string>& replies);
  // A cancel (30331): the team is formed again; true when a team was matching.
  bool cancel();
  // The mate's join once its delay has passed (called from the servers' loop).
  void tick();

 private:
  // The room state of the current team, seats in seat order (under the lock).
  std::string roomPush(int16_t teamState) const;
  const TeamRoom* roomOf(int16_t roomType) const;
  std::vector<std::string> seats() const;

  Server& hall_;
  Server& match_;
  TeamPlayer player_;
  std::vector<TeamRoom> rooms_;
  mutable std::mutex mutex_;
  // The room type a 10302 asked for, until the login takes it.
  int16_t asked_ = 0;
  // The room the player sits in since the last login (0: none).
  int16_t current_ = 0;
  bool mateSeated_ = false;
  bool mateDue_ = false;
  bool matching_ = false;
  std::chrono::steady_clock::time_point loggedInAt_;
};

}  // namespace hallservers
