#pragma once
// One robot player a side on the two-player map, from the packaged tables:
// they build, train, research and harvest on their own for five battle
// minutes; played as a live client and replayed.
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptedBattle.h"
#include "battle/logic/BattleKind.h"

struct RobotOutcome {
  std::string error;
  std::vector<TickHash> ticks;
  int buildings[2] = {0, 0};   // standing buildings of each side at the end
  int soldiers[2] = {0, 0};    // living soldiers (harvesters included)
  int technologies = 0;
  // Mesh roads solved ahead on the road search threads in a live run, and of
  // those the ones a unit took when it asked.
  uint64_t roadsSolvedAhead = 0;
  uint64_t roadsTakenAhead = 0;
  uint64_t sharedBatches = 0;  // batches of roads solved ahead that the pool's threads shared
};

class RobotBattle {
 public:
  static constexpr int32_t kMapId = 1;  // the packaged two-player map
  static constexpr int32_t kEndTime = 8500 + 5 * 60000;
  // The campaign stage against one robot (on the two-player map) and the
  // training camp (on its own map): riflemen against tanks.
  static constexpr int32_t kCampaignStage = 2001;
  static constexpr int32_t kCampaignEndTime = 4 * 60000;
  static constexpr int32_t kTrainingEndTime = 60000;
  static constexpr int kTrainingArmy = 12;

  static std::vector<uint8_t> recording();
  static std::vector<uint8_t> campaignRecording();
  static std::vector<uint8_t> trainingRecording();
  // The first seat's player of the robot, campaign and training battles.
  static constexpr int64_t kFirstSeat = 95001;
  // Played as the first seat's client (the person in a campaign or training
  // battle; `ownPlayerId` for another recording), or replayed, with the logic
  // of `kind` on the map `mapId`.
  static RobotOutcome playLive(const std::vector<uint8_t>& recording, const BattleKind& kind = BattleKind(),
                               int32_t mapId = kMapId, int64_t ownPlayerId = kFirstSeat);
  static RobotOutcome playReplay(const std::vector<uint8_t>& recording, const BattleKind& kind = BattleKind(),
                                 int32_t mapId = kMapId);
};
