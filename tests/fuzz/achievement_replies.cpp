// Arbitrary text as what the achievements page reads: the "20501" reply
// (merged with the achievement table), the chest definitions of the public
// row "TotalAchieveStarReward" and the table's rewards JSON. Nothing crashes,
// the list stays sorted and complete, stars stay 0 to 3, and a chest offers
// rewards only while one is left.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "foundation/CFGAchieve.h"
#include "foundation/CFGPublic.h"
#include "info/PlayerInfo.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/AchievementUI/AchievementData.h"

namespace {

// Three achievements over their levels whose rewards are the text, and the
// text as the chest definitions.
void useRows(const std::string& text) {
  CFGAchieve::array.clear();
  for (int id = 1; id <= 3; ++id) {
    for (int level = 1; level <= 3; ++level) {
      CFGAchieve row;
      row.id = id;
      row.level = level;
      row.target = level * 10 - id;
      row.progressKind = id == 3 ? "P" : "N";
      row.rewards = text;
      CFGAchieve::array.push_back(row);
    }
  }
  CFGAchieve::loaded = true;
  CFGPublic::array.clear();
  CFGPublic chests;
  chests.name = achievementdata::kChestRow;
  chests.value = text;
  CFGPublic::array.push_back(chests);
  CFGPublic::loaded = true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  PlayerInfo::instance(true)->setMilitaryRank(1500);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  useRows(text);
  std::vector<AchievementTableViewCellData> entries;
  AchievementChestUIData chest;
  achievementdata::applyListReply(text, entries, chest);
  if (entries.size() != 3) abort();
  for (size_t i = 0; i < entries.size(); ++i) {
    const AchievementTableViewCellData& entry = entries[i];
    if (entry.stars < 0 || entry.stars > 3) abort();
    if (i > 0 && entry < entries[i - 1]) abort();
    const float ratio = achievementdata::progressRatio(entry.progress, entry.target);
    if (!(ratio >= 0.0f && ratio <= 1.0f)) abort();
  }
  if (chest.noMore && !chest.awards.empty()) abort();
  achievementdata::anythingToClaim(entries, chest);
  return 0;
}
