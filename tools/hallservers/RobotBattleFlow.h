// The battle against robots the hall servers play: the robot screen's
// request for a match server (10302 {41}) gets the match socket, whose login
// opens the robot screen (40301 state 9) with the player's own seat (40309);
// the robots the player sets up travel in the start (30332), which is
// granted (40332 {1}) and followed by `afterStart` (the unit selection list
// when the servers play it). The game server lists a map's records
// ("11601"): two players' times against robots.
#pragma once

#include <string>
#include <vector>

#include "TeamMatchFlow.h"
#include "support/GameServerResponder.h"

namespace hallservers {

// The robot battle's room on `map`.
TeamRoom robotBattleRoom(int32_t map);

// Adds the robot battle's room to `teams` and answers its start on `match` and its records on `game`.
void playRobotBattles(TeamMatchFlow& teams, testsupport::LoopbackGameServer& match,
                      testsupport::GameServerResponder& game, int32_t map, std::vector<std::string> afterStart);

}  // namespace hallservers
