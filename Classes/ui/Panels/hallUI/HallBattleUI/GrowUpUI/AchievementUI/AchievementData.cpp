#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/AchievementUI/AchievementData.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include <rapidjson/document.h>

#include "foundation/CFGAchieve.h"
#include "foundation/CFGPublic.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/JsonText.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"

namespace achievementdata {

namespace {

// An integer member; absent or not an integer: 0.
int32_t intMember(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* member = jsonMember(object, name);
  return member != nullptr && member->IsInt() ? member->GetInt() : 0;
}

std::string descriptionKey(int32_t id) {
  char key[64];
  std::snprintf(key, sizeof key, "Achievement_%d_Description", static_cast<int>(id));
  return key;
}

std::string rankName(int32_t value) { return LanguageManager::instance(true)->getMilitaryRankNameByLv(value, true); }

// The description and progress texts of the entry for its progress kind.
void makeTexts(AchievementTableViewCellData& entry) {
  const LanguageManager* language = LanguageManager::instance(true);
  const std::string key = descriptionKey(entry.achieveId);
  if (entry.rankProgress == 1) {
    const std::string target = rankName(entry.target);
    entry.description = language->getLanguage(key, std::vector<std::string>{target});
    entry.progressText = rankName(entry.progress) + "/" + target;
  } else {
    entry.description = language->getLanguage(key, std::vector<std::string>{std::to_string(entry.target)});
    entry.progressText = std::to_string(entry.progress) + "/" + std::to_string(entry.target);
  }
}

// The level's values of a table row.
void takeRow(AchievementTableViewCellData& entry, const CFGAchieve& row) {
  entry.rankProgress = row.isRankProgress() ? 1 : 0;
  entry.target = row.target;
  entry.jumpId = row.jumpId;
  entry.awards = row.getAwards();
}

int tier(const AchievementTableViewCellData& entry) {
  if (entry.isComplete()) return 2;
  return entry.claimable ? 0 : 1;
}

}  // namespace

}  // namespace achievementdata

bool AchievementTableViewCellData::operator<(const AchievementTableViewCellData& other) const {
  const int mine = achievementdata::tier(*this);
  const int theirs = achievementdata::tier(other);
  if (mine != theirs) return mine < theirs;
  return achieveId < other.achieveId;
}

namespace achievementdata {

std::vector<AchievementTableViewCellData> buildFromTable() {
  CFGAchieve::load(false);
  std::map<int32_t, AchievementTableViewCellData> byId;
  for (const CFGAchieve& row : CFGAchieve::array) {
    if (row.id == 0 || byId.count(row.id) != 0) continue;
    AchievementTableViewCellData entry;
    entry.achieveId = row.id;
    takeRow(entry, row);
    if (entry.rankProgress == 1) entry.progress = PlayerInfo::instance(true)->getMilitaryRank();
    makeTexts(entry);
    byId.emplace(row.id, std::move(entry));
  }
  std::vector<AchievementTableViewCellData> entries;
  entries.reserve(byId.size());
  for (auto& [id, entry] : byId) entries.push_back(std::move(entry));
  return entries;
}

void mergeReplyList(std::vector<AchievementTableViewCellData>& entries, const rapidjson::Value& list) {
  if (!list.IsArray()) return;
  for (const rapidjson::Value& item : list.GetArray()) {
    if (!item.IsObject()) continue;
    const int32_t id = intMember(item, "AC");
    auto found = std::find_if(entries.begin(), entries.end(),
                              [id](const AchievementTableViewCellData& entry) { return entry.achieveId == id; });
    if (found == entries.end()) continue;
    found->stars = std::clamp(intMember(item, "S"), 0, 3);
    found->progress = intMember(item, "AN");
    found->claimable = intMember(item, "ST") != 0;
    // An entry whose level in work has no row keeps what the table built.
    if (const CFGAchieve* row = CFGAchieve::getConfig(id, found->levelInWork())) takeRow(*found, *row);
    makeTexts(*found);
  }
}

void decodeChest(AchievementChestUIData& chest, const rapidjson::Value& tt, const std::string& definitions) {
  chest.awards.clear();
  chest.canReceive = false;
  chest.noMore = false;
  chest.takenCount = intMember(tt, "TGL");
  chest.starCount = intMember(tt, "TS");
  chest.canReceive = intMember(tt, "TST") != 0;
  rapidjson::Document chests;
  int32_t count = 0;
  if (readJsonText(definitions, chests, "AchievementData", "the chests' public row") && chests.IsObject()) {
    while (count < INT32_MAX && chests.HasMember(std::to_string(count + 1).c_str())) ++count;
  }
  if (chest.takenCount < 0 || chest.takenCount >= count) {
    chest.noMore = true;
    return;
  }
  const rapidjson::Value& next = chests[std::to_string(chest.takenCount + 1).c_str()];
  chest.targetStar = intMember(next, "TotalStar");
  for (int group = 1; group <= 3; ++group) {
    const std::string name = "A" + std::to_string(group);
    if (const rapidjson::Value* awards = jsonMember(next, name.c_str())) {
      getCommonAwardInfoByJsonArray(*awards, chest.awards);
    }
  }
}

void applyListReply(const std::string& reply, std::vector<AchievementTableViewCellData>& entries,
                    AchievementChestUIData& chest) {
  entries = buildFromTable();
  rapidjson::Document document;
  if (readJsonText(reply, document, "AchievementData", "achievements reply")) {
    if (const rapidjson::Value* data = jsonObjectMember(document, "data")) {
      if (const rapidjson::Value* list = jsonMember(*data, "L")) mergeReplyList(entries, *list);
      if (const rapidjson::Value* tt = jsonMember(*data, "TT")) {
        CFGPublic::load(false);
        const CFGPublic* row = CFGPublic::getConfig(kChestRow);
        decodeChest(chest, *tt, row ? row->value : std::string());
      }
    }
  }
  std::stable_sort(entries.begin(), entries.end());
}

bool anythingToClaim(const std::vector<AchievementTableViewCellData>& entries, const AchievementChestUIData& chest) {
  if (chest.canReceive) return true;
  return std::any_of(entries.begin(), entries.end(),
                     [](const AchievementTableViewCellData& entry) { return entry.claimable; });
}

float progressRatio(int32_t progress, int32_t target) {
  if (target <= 0) return 1.0f;
  return std::clamp(static_cast<float>(progress) / static_cast<float>(target), 0.0f, 1.0f);
}

std::vector<int> jumpRoute(int32_t jumpId) {
  switch (jumpId) {
    case 1: return {3};
    case 2: return {8};
    case 3: return {1};
    case 5: return {0};
    case 6: return {2, 0};
    case 7: return {7};
    default: return {};
  }
}

}  // namespace achievementdata
