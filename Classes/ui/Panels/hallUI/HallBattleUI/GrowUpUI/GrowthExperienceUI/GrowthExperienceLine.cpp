/*
 * Turns the mission table and a server reply into the level map that the growth page draws.
 * readCSVData builds the levels with their missions, jump paths and demand texts, in which the
 * progress number is still open. applyLineReply then sets the states and fills that number in, so
 * it needs a freshly built map each time. slotPosition is plain arithmetic that places a level on
 * the strip.
 */
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowthExperienceUI/GrowthExperienceUI.h"

// The growth line as data: built from the growth-mission table, the demand
// texts and routes by mission type, a "11501" reply applied, and the strip's
// node places. Apart from the page's screen code, so that it can be used
// without the screens.
#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"
#include "foundation/CFGMission.h"
#include "foundation/CommonAwardInfo.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/SafeFormat.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowUpStyle.h"

namespace {

// The four node places of a strip page, in points from its bottom-left.
constexpr float kSlots[GrowthExperienceUI::kLevelsPerPage][2] = {{172, 11}, {562, 157}, {957, 13}, {1325, 145}};

std::string number(int64_t value) { return std::to_string(value); }

int intMember(const rapidjson::Value& object, const char* name) { return JsonSafeGetUtil<int>::get(object, name); }

}  // namespace

// Both fields are reset first, so nothing from an earlier call remains. An empty path with canJump
// true is a valid result: types such as 2 and 5 still jump, with no steps given.
void GrowthExperienceUI::inlineJumpDataByMissionType(int missionType, GrowthExperienceCellCheckPoint& point) {
  point.jumpPath.clear();
  point.canJump = true;
  switch (missionType) {
    case 2:
    case 5:
    case 9:
    case 10:
    case 11:
    case 12:
      break;
    case 3:
    case 6:
      point.jumpPath = {2, 0};
      break;
    case 7:
      point.jumpPath = {1, 0};
      break;
    case 8:
      point.jumpPath = {3, 0};
      break;
    case 13:
      point.jumpPath = {8};
      break;
    case 14:
      point.jumpPath = {0};
      break;
    case 15:
      point.jumpPath = {2, 1};
      break;
    case 16:
      point.jumpPath = {4, 1};
      break;
    default:  // 4 and the unknown types lead nowhere
      point.canJump = false;
      break;
  }
}

// Builds the demand text from the row's JSON parameters and the language key for its type. The
// progress number is not known yet; applyLineReply fills it in later.
void GrowthExperienceUI::formateDemandStr(const CFGMission& row, GrowthExperienceCellCheckPoint& point) {
  rapidjson::Document params;
  const bool object =
      !row.params.empty() && engine::JsonReader::parse(row.params, params, nullptr) && params.IsObject();
  // The target is 0 when the parameters are empty or not an object, or when the row names no
  // target key.
  point.target = object && !row.targetKey.empty() ? intMember(params, row.targetKey.c_str()) : 0;
  const std::string target = number(point.target);
  const LanguageManager& language = *LanguageManager::instance(true);
  auto member = [&](const char* name) { return object ? intMember(params, name) : 0; };
  std::vector<std::string> args;
  // The order of the arguments has to match the placeholders of the language text. For type 7 with
  // target key "N" and parameters {"N":5,"T":2}, they are "5" and the draw name of type 2, for the
  // key "missionType_formate_7".
  switch (row.missionType) {
    case 2:
    case 9:
      if (object) {
        // Only the first room type is named, even when the list holds more. An entry that is not
        // an int is looked up as type 0.
        auto rooms = params.FindMember("RoomType");
        if (rooms != params.MemberEnd() && rooms->value.IsArray() && !rooms->value.Empty()) {
          const rapidjson::Value& first = rooms->value[0];
          args.push_back(language.getRoomTypeNameByRoomType(first.IsInt() ? first.GetInt() : 0, true));
        }
      }
      args.push_back(target);
      break;
    case 4:
      args = {language.getSoldiersLanguageByUnitType(member("Unit"))};
      break;
    case 5:
    case 15:
      args = {target};
      break;
    case 7:
      args = {target, language.getLuckDrawNameByType(member("T"))};
      break;
    case 10:
      args = {language.getStageNameByStageId(member("StageId"))};
      break;
    case 11:
    case 12:
      args = {language.getSoldiersLanguageByUnitType(member("Unit")), target};
      break;
    case 13:
      args = {language.getSoldiersLanguageByUnitType(member("Skill")), target};
      break;
    case 3:
    case 6:
    case 8:
    case 14:
    case 16:
      args = {target, target};
      break;
    default:
      break;
  }
  point.demand = language.getLanguage("missionType_formate_" + number(row.missionType), args);
}

// Rows are grouped by level first, which keeps the table's order within a level; that order later
// decides which panel shows a mission. The row pointers are used only inside this function.
std::map<int, GrowthExperienceCellInfo> GrowthExperienceUI::readCSVData() {
  CFGMission::load(false);
  std::map<int, std::vector<const CFGMission*>> byLevel;
  for (const CFGMission& row : CFGMission::array) {
    if (row.kind == CFGMission::kGrowthKind) byLevel[row.level].push_back(&row);
  }
  std::map<int, GrowthExperienceCellInfo> line;
  // Counting through the levels, not through the groups found, gives a level without rows an entry
  // with no check points. Rows with a level outside 1 to kLevels are left out.
  for (int level = 1; level <= kLevels; ++level) {
    GrowthExperienceCellInfo info;
    info.level = level;
    for (const CFGMission* row : byLevel[level]) {
      GrowthExperienceCellCheckPoint point;
      point.missionId = row->missionId;
      point.title = growupstyle::text("missionTitle_type_" + number(row->missionType));
      inlineJumpDataByMissionType(row->missionType, point);
      formateDemandStr(*row, point);
      std::vector<CommonAwardInfo> awards;
      getCommonAwardInfoByJson(row->awards, awards);
      for (const CommonAwardInfo& award : awards) point.awards.push_back(itemDataOfAward(award));
      info.checkPoints.push_back(point);
    }
    line[level] = info;
  }
  return line;
}

// The index counts from 0, and each page is centred in the view's height. With four places a page,
// index 5 is slot 1 of page 1, so x is 562 + pageWidth; a view 400 high and a page 300 high give y
// 157 + 50 = 207.
engine::Vec2 GrowthExperienceUI::slotPosition(int index, float pageWidth, float viewHeight, float pageHeight) {
  const int slot = index % kLevelsPerPage;
  const int page = index / kLevelsPerPage;
  return engine::Vec2(kSlots[slot][0] + static_cast<float>(page) * pageWidth,
                      kSlots[slot][1] + (viewHeight - pageHeight) / 2.0f);
}

// Expects levels fresh from readCSVData. When the reply has no usable data, curLevel keeps its old
// value as well.
void GrowthExperienceUI::applyLineReply(const std::string& reply, std::map<int, GrowthExperienceCellInfo>& levels,
                                        int& curLevel) {
  rapidjson::Document document;
  const bool parsed = engine::JsonReader::parse(reply, document, nullptr) && document.IsObject();
  const rapidjson::Value* data = nullptr;
  if (parsed) {
    auto member = document.FindMember("data");
    if (member != document.MemberEnd() && member->value.IsObject()) data = &member->value;
  }
  // Without a "data" object every level stays locked.
  if (!data) return;
  curLevel = intMember(*data, "Level");
  // Open levels all start as in progress, and the last loop closes the finished ones. With "Level"
  // 3, levels 1 to 3 are open and level 4 onwards is locked.
  for (auto& [level, info] : levels) info.state = level > curLevel ? kLevelLocked : kLevelInProgress;
  struct Progress {
    int32_t value;
    int32_t state;
  };
  // Keyed by mission id, so a mission reported twice keeps its later entry.
  std::map<int32_t, Progress> missions;
  auto list = data->FindMember("L");
  if (list != data->MemberEnd() && list->value.IsArray()) {
    for (const rapidjson::Value& entry : list->value.GetArray()) {
      missions[intMember(entry, "MC")] = Progress{intMember(entry, "MV"), intMember(entry, "MS")};
    }
  }
  for (auto& [level, info] : levels) {
    if (info.state != kLevelInProgress) continue;
    bool running = false;
    for (GrowthExperienceCellCheckPoint& point : info.checkPoints) {
      auto found = missions.find(point.missionId);
      if (found != missions.end()) {
        point.state = found->second.state;
        point.value = found->second.value;
        point.demand = SafeFormat::fillInt(point.demand, point.value);
      } else {
        // Not reported: already claimed, shown at its target.
        point.state = kMissionClaimed;
        point.demand = SafeFormat::fillInt(point.demand, point.target);
      }
      // Only a mission in progress keeps its level running. A level whose missions are all claimed
      // or waiting to be claimed counts as finished, and so does an open level without missions.
      running = running || point.state == kMissionInProgress;
    }
    if (!running) info.state = kLevelFinished;
  }
}
