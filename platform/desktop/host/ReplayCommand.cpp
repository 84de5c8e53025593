// `ironvale replay FILE [--map ID]`: plays a recorded battle headless through
// the battle logic at full speed on the map of the map table row ID (a
// recording does not name its map), prints both armies at every battle
// minute, then the result, the number of logic frames and the final state
// hash. A damaged recording or a map that cannot be loaded stops before
// anything is played, with the reason and exit code 1.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "HostCommand.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleReplay.h"
#include "battle/robot/BattleRobot.h"
#include "battle/logic/LogicUnit.h"
#include "battle/unit/ReplayBattleServices.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;

const char* const kUsage = "FILE [--map ID] [--resources DIR]";

// The tables of this build (next to bin/) and the repository's resources.
std::vector<std::string> resourceFolders(const std::string& given) {
  std::vector<std::string> folders;
  if (!given.empty()) folders.push_back(given);
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  for (fs::path folder = executable.parent_path(); !executable.empty() && !folder.empty() &&
                                                    folder != folder.root_path();
       folder = folder.parent_path()) {
    if (fs::is_directory(folder / "Resources" / "csv", error)) folders.push_back((folder / "Resources").string());
  }
  if (fs::is_directory(fs::current_path(error) / "Resources", error)) {
    folders.push_back((fs::current_path(error) / "Resources").string());
  }
  return folders;
}

// Each side's army: its soldiers and buildings on the field, its gold and kills.
void printMinute(int minute, const BattleLogic& logic) {
  std::printf("minute %d:", minute);
  const char* separator = " ";
  for (const BattlePlayer& player : logic.getPlayers()) {
    if (player.getPlayerId() <= 0) continue;
    int soldiers = 0;
    int buildings = 0;
    for (const LogicUnit* unit : logic.getUnits()) {
      if (unit->getPlayer() != &player || unit->getHp() <= 0) continue;
      soldiers += unit->getUnitClass() == kUnitClassSoldier ? 1 : 0;
      buildings += unit->getUnitClass() == kUnitClassBuilding ? 1 : 0;
    }
    std::printf("%s%s (team %d) %d soldiers, %d buildings, gold %d, kills %d", separator, player.getName().c_str(),
                player.getTeam(), soldiers, buildings, player.getGold(), player.getTotalKillCount());
    separator = "; ";
  }
  std::printf("\n");
  std::fflush(stdout);
}

int runReplay(const std::vector<std::string>& arguments) {
  std::string file;
  std::string resources;
  int32_t mapId = 0;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--resources" && i + 1 < arguments.size()) {
      resources = arguments[++i];
    } else if (arguments[i] == "--map" && i + 1 < arguments.size()) {
      char* end = nullptr;
      const long value = std::strtol(arguments[++i].c_str(), &end, 10);
      if (end == arguments[i].c_str() || *end != '\0' || value <= 0 || value > 2147483647L) {
        std::fprintf(stderr, "ironvale replay: --map takes a map id, not \"%s\"\n", arguments[i].c_str());
        return 2;
      }
      mapId = static_cast<int32_t>(value);
    } else if (file.empty() && !arguments[i].empty() && arguments[i][0] != '-') {
      file = arguments[i];
    } else {
      std::fprintf(stderr, "usage: ironvale replay %s\n", kUsage);
      return 2;
    }
  }
  if (file.empty()) {
    std::fprintf(stderr, "usage: ironvale replay %s\n", kUsage);
    return 2;
  }
  engine::FileUtils::getInstance().setSearchPaths(resourceFolders(resources));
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
  const BattleReplayResult result = BattleReplay::run(recording, &services, mapId, &printMinute, {}, &BattleRobot::install);
  engine::AutoreleasePool::getInstance().drain();
  if (result.mapMissing || result.startRefused) {
    std::fprintf(stderr, "ironvale replay: %s\n", result.error.c_str());
    return 1;
  }
  if (!result.ok) {
    std::fprintf(stderr, "ironvale replay: damaged recording: %s\n", result.error.c_str());
    return 1;
  }
  if (result.ended) {
    std::printf("result: team %d wins at %d ms\n", result.winnerTeam, result.battleTime);
  } else {
    std::printf("result: no winner when the recording ends at %d ms\n", result.battleTime);
  }
  std::printf("frames: %d logic frames (%d messages, last server frame %d)\n", result.frames, result.messages,
              result.lastFrame);
  std::printf("final state hash: %016llx\n", static_cast<unsigned long long>(result.finalHash));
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
