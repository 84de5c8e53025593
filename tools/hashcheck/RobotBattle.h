#pragma once
// One robot player a side on the two-player map, from the packaged tables:
// they build, train, research and harvest on their own for five battle
// minutes; played as a live client and replayed.
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptedBattle.h"

struct RobotOutcome {
  std::string error;
  std::vector<TickHash> ticks;
  int buildings[2] = {0, 0};   // standing buildings of each side at the end
  int soldiers[2] = {0, 0};    // living soldiers (harvesters included)
  int technologies = 0;
};

class RobotBattle {
 public:
  static constexpr int32_t kMapId = 1;  // the packaged two-player map
  static constexpr int32_t kEndTime = 8500 + 5 * 60000;
  static std::vector<uint8_t> recording();
  static RobotOutcome playLive(const std::vector<uint8_t>& recording);
  static RobotOutcome playReplay(const std::vector<uint8_t>& recording);
};
