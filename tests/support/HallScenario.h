#pragma once
// The hall's answers shared by the hall screen tests and the hallservers tool
// that the desktop host's hall tour runs against, so both speak the same
// bytes: the game server's hall data ("10002") of a player who has cleared
// campaign stage 2002, for whom the multiplayer battles and the competition
// are open.
#include <string>

namespace testsupport {

// The campaign stage the scenario's player has cleared.
constexpr int kHallScenarioClearance = 2002;

// The data member of the game server's "10002" reply at the server time.
inline std::string hallDataJson(long long serverTime) {
  return std::string(R"({"PP":1,"LV":3,"LVEXP":40,"PVE":)") + std::to_string(kHallScenarioClearance) +
         R"(,"Time":)" + std::to_string(serverTime) + R"(,"BBOX":{"MCL":10,"UCL":0,"NCL":3},"BRN":2500,"BRNT":)" +
         std::to_string(serverTime + 86400) + R"(,"BRE":1000})";
}

}  // namespace testsupport

namespace testsupport {

// The grow-up window's achievements ("20501"): achievement 1 (of the packaged
// table) has reached its second level and waits to be claimed, achievement 2
// is in progress, the first chest is locked.
inline std::string achievementListJson() {
  return R"({"L":[{"AC":1,"S":1,"AN":20,"ST":1},{"AC":2,"S":0,"AN":1,"ST":0}],"TT":{"TGL":0,"TS":1,"TST":0}})";
}
// The same once "20502" has claimed achievement 1: nothing is left to claim.
inline std::string achievementListAfterClaimJson() {
  return R"({"L":[{"AC":1,"S":2,"AN":20,"ST":0},{"AC":2,"S":0,"AN":1,"ST":0}],"TT":{"TGL":0,"TS":2,"TST":0}})";
}

// The grow-up window's daily tasks ("11001", of the packaged table): task 3
// waits to be claimed (20 activity points), task 1 is in progress, task 2 is
// claimed; 40 points reached and the first chest (20) claimed.
inline std::string dailyTaskListJson() {
  return R"({"L":[{"DId":1,"NNM":1,"ST":0},{"DId":2,"NNM":5,"ST":2},{"DId":3,"NNM":1,"ST":1}],"ACT":40,"GET":[20]})";
}
// A chest claim ("11003"): the chest's rewards.
inline std::string dailyChestJson() { return R"({"R":[{"T":1,"ID":1,"N":300},{"T":1,"ID":3,"N":2}]})"; }
// The growth line ("11501", of the packaged table): growth level 3, level 1's
// first mission claimable and its second claimed, level 2's in progress.
inline std::string growthLineJson() {
  return R"({"Level":3,"L":[{"MC":101,"MV":1,"MS":2},{"MC":102,"MV":2,"MS":3},{"MC":201,"MV":0,"MS":1},)"
         R"({"MC":202,"MV":1,"MS":1},{"MC":301,"MV":0,"MS":1},{"MC":302,"MV":0,"MS":1}]})";
}

}  // namespace testsupport
