// Arbitrary text as what the daily-task and growth pages read: the "11001"
// list reply, the "11003" chest reply, the "ActiveReward" chests and the
// "11501" growth reply applied to the line of a small mission table. Nothing
// crashes, chests come in ascending order without a zero threshold and stand
// at finite places, and the line keeps its 30 levels in known states.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "foundation/CFGMission.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/DailyTaskUI/DailyTaskData.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowthExperienceUI/GrowthExperienceUI.h"

namespace {

// Missions of several types over three levels whose parameters and awards are the text.
void useMissions(const std::string& text) {
  CFGMission::array.clear();
  int id = 1;
  for (int type : {2, 4, 7, 10, 13, 16}) {
    CFGMission row;
    row.missionId = id;
    row.level = 1 + id % 3;
    row.missionType = type;
    row.kind = CFGMission::kGrowthKind;
    row.params = text;
    row.targetKey = "Num";
    row.awards = text;
    CFGMission::array.push_back(row);
    ++id;
  }
  CFGMission::loaded = true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  LanguageManager::instance(true)->setLanguage("missionType_formate_2", "%s{S0}%n%d%d{S1}%%");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const dailytaskdata::ListReply list = dailytaskdata::readListReply(text);
  if (!list.hasData && (list.hasTasks || list.activity != 0 || !list.claimedChests.empty())) abort();
  std::vector<CommonAwardInfo> rewards;
  if (!dailytaskdata::readChestReply(text, rewards) && !rewards.empty()) abort();

  const std::vector<dailytaskdata::Chest> chests = dailytaskdata::readChests(text);
  for (size_t i = 0; i < chests.size(); ++i) {
    if (chests[i].first == 0) abort();
    if (i > 0 && chests[i - 1].first > chests[i].first) abort();
    for (int32_t maximum : {0, 1, 100, -7}) {
      if (!std::isfinite(dailytaskdata::chestX(chests[i].first, maximum, 1080.0f))) abort();
    }
  }

  useMissions(text);
  std::map<int, GrowthExperienceCellInfo> line = GrowthExperienceUI::readCSVData();
  int level = -1;
  GrowthExperienceUI::applyLineReply(text, line, level);
  if (line.size() != static_cast<size_t>(GrowthExperienceUI::kLevels)) abort();
  for (const auto& [number, info] : line) {
    if (info.state < GrowthExperienceUI::kLevelLocked || info.state > GrowthExperienceUI::kLevelFinished) abort();
    if (info.state != GrowthExperienceUI::kLevelLocked && number > level) abort();
  }
  return 0;
}
