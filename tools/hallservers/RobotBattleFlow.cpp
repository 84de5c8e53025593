#include "RobotBattleFlow.h"

#include <utility>

namespace hallservers {

namespace {

constexpr int16_t kRobotRoomType = 41;
// The match login's state that opens the robot screen.
constexpr int32_t kRobotScreenState = 9;
constexpr int32_t kRobotRoomId = 4101;
constexpr int16_t kStartGranted = 1;

}  // namespace

TeamRoom robotBattleRoom(int32_t map) {
  TeamRoom room;
  room.roomType = kRobotRoomType;
  room.loginState = kRobotScreenState;
  room.roomId = kRobotRoomId;
  room.teamState = 0;
  room.mapId = map;
  return room;
}

void playRobotBattles(TeamMatchFlow& teams, testsupport::LoopbackGameServer& match,
                      testsupport::GameServerResponder& game, int32_t map, std::vector<std::string> afterStart) {
  using Server = testsupport::LoopbackGameServer;
  teams.add(robotBattleRoom(map));
  std::vector<std::string> started{Server::shortResult(40332, kStartGranted)};
  started.insert(started.end(), std::make_move_iterator(afterStart.begin()), std::make_move_iterator(afterStart.end()));
  match.answer(30332, std::move(started));
  // The same two records whatever the map: Ann beat three robots (two of
  // level 3, one of level 1) in 9:35, Vale one of level 2 in 1:02:05.
  game.answer("11601", R"({"L":[{"PId":7000000002,"NN":"Ann","UT":575,"D":[3,3,1]},)"
                       R"({"PId":7000000005,"NN":"Vale","UT":3725,"D":[2]}]})");
}

}  // namespace hallservers
