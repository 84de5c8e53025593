/*
 * Finds the resource folders, reads number options and prints a battle's progress and outcome. The
 * printing functions read the battle state or plain values and change nothing in the battle.
 */
#include "BattleOutput.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/LogicUnit.h"

namespace host {

namespace fs = std::filesystem;

std::vector<std::string> resourceFolders(const std::string& given) {
  std::vector<std::string> folders;
  if (!given.empty()) folders.push_back(given);
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  // Climbs from the program's folder, nearest first, and stops before the root:
  // /a/build/bin/ironvale tries /a/build/bin, /a/build and /a. An unreadable link gives an empty
  // path and skips the loop.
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

void printMinute(int minute, const BattleLogic& logic) {
  std::printf("minute %d:", minute);
  const char* separator = " ";
  for (const BattlePlayer& player : logic.getPlayers()) {
    // Players with an id of 0 or less get no entry, and the separator stays a space until a first
    // one is printed.
    if (player.getPlayerId() <= 0) continue;
    int soldiers = 0;
    int buildings = 0;
    for (const LogicUnit* unit : logic.getUnits()) {
      // Units at 0 hit points or below may still be listed, so they are left out of the counts.
      if (unit->getPlayer() != &player || unit->getHp() <= 0) continue;
      soldiers += unit->getUnitClass() == kUnitClassSoldier ? 1 : 0;
      buildings += unit->getUnitClass() == kUnitClassBuilding ? 1 : 0;
    }
    std::printf("%s%s (team %d) %d soldiers, %d buildings, gold %d, kills %d", separator, player.getName().c_str(),
                player.getTeam(), soldiers, buildings, player.getGold(), player.getTotalKillCount());
    separator = "; ";
  }
  std::printf("\n");
  // Flushed so that each minute shows at once even when the output goes to a pipe or file.
  std::fflush(stdout);
}

void printOutcome(bool ended, int32_t winnerTeam, int32_t battleTime, int32_t frames, int messages,
                  int32_t lastFrame, uint64_t finalHash) {
  if (ended) {
    std::printf("result: team %d wins at %d ms\n", winnerTeam, battleTime);
  } else {
    std::printf("result: no winner when the recording ends at %d ms\n", battleTime);
  }
  std::printf("frames: %d logic frames (%d messages, last server frame %d)\n", frames, messages, lastFrame);
  std::printf("final state hash: %016llx\n", static_cast<unsigned long long>(finalHash));
}

bool readPositive(const char* command, const std::string& option, const std::string& text, int32_t& value) {
  char* end = nullptr;
  const long read = std::strtol(text.c_str(), &end, 10);
  // Refuses text without digits, trailing characters ("12x"), zero and negatives. Where long has
  // 64 bits, the upper bound also catches overflow, since strtol then returns the largest long. On
  // refusal `value` keeps what it held.
  if (end == text.c_str() || *end != '\0' || read <= 0 || read > 2147483647L) {
    std::fprintf(stderr, "ironvale %s: %s takes a positive number, not \"%s\"\n", command, option.c_str(),
                 text.c_str());
    return false;
  }
  value = static_cast<int32_t>(read);
  return true;
}

}  // namespace host
