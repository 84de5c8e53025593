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
