// `ironvale replay FILE [--map ID] [--campaign STAGE | --training] [--novice]`:
// plays a recorded battle headless through the battle logic of its kind (a
// campaign stage's, the training camp's, else the base logic) at full speed
// on the map of the map table row ID (a recording names neither its map nor
// its kind), prints both armies at every battle
// minute, then the result, the number of logic frames and the final state
// hash. A damaged recording or a map that cannot be loaded stops before
// anything is played, with the reason and exit code 1.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BattleOutput.h"
#include "HostCommand.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleReplay.h"
#include "battle/robot/BattleRobot.h"
#include "battle/unit/ReplayBattleServices.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"

namespace {

const char* const kUsage = "FILE [--map ID] [--campaign STAGE | --training] [--novice] [--resources DIR]";

int runReplay(const std::vector<std::string>& arguments) {
  std::string file;
  std::string resources;
  int32_t mapId = 0;
  int32_t stage = 0;
  bool training = false;
  bool novice = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--training") {
      training = true;
    } else if (arguments[i] == "--novice") {
      novice = true;
    } else if (arguments[i] == "--campaign" && i + 1 < arguments.size()) {
      if (!host::readPositive("replay", "--campaign", arguments[++i], stage)) return 2;
    } else if (arguments[i] == "--resources" && i + 1 < arguments.size()) {
      resources = arguments[++i];
    } else if (arguments[i] == "--map" && i + 1 < arguments.size()) {
      if (!host::readPositive("replay", "--map", arguments[++i], mapId)) return 2;
    } else if (file.empty() && !arguments[i].empty() && arguments[i][0] != '-') {
      file = arguments[i];
    } else {
      std::fprintf(stderr, "usage: ironvale replay %s\n", kUsage);
      return 2;
    }
  }
  if (file.empty() || (training && stage != 0)) {
    std::fprintf(stderr, "usage: ironvale replay %s\n", kUsage);
    return 2;
  }
  BattleKind kind = stage != 0 ? BattleKind::campaign(stage) : training ? BattleKind::training() : BattleKind();
  kind.novice = novice;
  engine::FileUtils::getInstance().setSearchPaths(host::resourceFolders(resources));
  if (!ReplayBattleServices::loadBattleTables()) {
    std::fprintf(stderr, "ironvale replay: the battle tables were not found (try --resources DIR)\n");
    return 1;
  }
  std::vector<uint8_t> recording;
  std::string error;
  if (!BattleReplay::readFile(file, recording, error)) {
    std::fprintf(stderr, "ironvale replay: %s\n", error.c_str());
    return 1;
  }
  if (mapId != 0) {
    std::printf("replaying %s (%zu bytes) on map %d\n", file.c_str(), recording.size(), mapId);
  } else {
    std::printf("replaying %s (%zu bytes)\n", file.c_str(), recording.size());
  }
  ReplayBattleServices services;
  const BattleReplayResult result = BattleReplay::run(recording, &services, mapId, &host::printMinute, {},
                                                      &BattleRobot::install, kind);
  engine::AutoreleasePool::getInstance().drain();
  if (result.mapMissing || result.startRefused) {
    std::fprintf(stderr, "ironvale replay: %s\n", result.error.c_str());
    return 1;
  }
  if (!result.ok) {
    std::fprintf(stderr, "ironvale replay: damaged recording: %s\n", result.error.c_str());
    return 1;
  }
  host::printOutcome(result.ended, result.winnerTeam, result.battleTime, result.frames, result.messages,
                     result.lastFrame, result.finalHash);
  std::printf("checksum: %s\n", result.checksummed ? "verified"
                                                    : "none (a recording made without one: a changed byte "
                                                      "inside a value would play on unnoticed)");
  return 0;
}

const host::HostCommandRegistration replayCommand(
    {"replay", kUsage,
     "plays a battle recording headless and prints its result and final state hash; a recording whose "
     "checksum record does not match is refused, one without a checksum plays unchecked",
     &runReplay});

}  // namespace
