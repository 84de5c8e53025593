/*
 * Looks up daily tasks and turns their text columns into rewards, activity points and a tab route.
 * The texts are parsed on each call and nothing is cached, so the activity total parses the reward
 * JSON of the whole table every time.
 */
#include "foundation/CFGDailyMission.h"

#include <cstdlib>

#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"

#include "foundation/CSVRowCursor.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/StrUtils.h"

const CFGDailyMission* CFGDailyMission::getConfig(int missionId) {
  load(false);
  for (const CFGDailyMission& row : array) {
    if (row.missionId == missionId) return &row;
  }
  return nullptr;
}

int CFGDailyMission::totalActivity() {
  load(false);
  int total = 0;
  for (const CFGDailyMission& row : array) total += row.activityPoints();
  return total;
}

std::vector<CommonAwardInfo> CFGDailyMission::getAwards() const {
  std::vector<CommonAwardInfo> awards;
  rapidjson::Document document;
  // Empty, malformed or non-array text gives an empty list, which counts as zero activity points.
  if (awardText.empty() || !engine::JsonReader::parse(awardText, document, nullptr) || !document.IsArray()) {
    return awards;
  }
  for (const rapidjson::Value& element : document.GetArray()) {
    if (!element.IsObject() || !element.HasMember("T")) continue;
    CommonAwardInfo award;
    award.type = JsonSafeGetUtil<int>::get(element, "T");
    award.id = JsonSafeGetUtil<int>::get(element, "ID");
    award.num = JsonSafeGetUtil<int>::get(element, "N");
    awards.push_back(award);
  }
  return awards;
}

int CFGDailyMission::activityPoints() const {
  int points = 0;
  for (const CommonAwardInfo& award : getAwards()) {
    // Several activity rewards in one row add up; other award types are ignored.
    if (award.type == kActivityAward) points += award.num;
  }
  return points;
}

std::vector<int> CFGDailyMission::getJumpRoute() const {
  std::vector<std::string> pieces;
  SplitEx(jumpPath, ",", pieces);
  std::vector<int> route;
  route.reserve(pieces.size());
  // A piece that does not start with a number becomes 0, so later pieces keep their place in the
  // route.
  for (const std::string& piece : pieces) route.push_back(std::atoi(piece.c_str()));
  return route;
}

void CFGDailyMission::readColumns(CSVRowCursor& cells) {
  cells >> missionId >> extraText >> extraValue >> targetCount >> jumpPath >> awardText;
}
