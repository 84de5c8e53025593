/*
 * Holds the training camp's rules as free functions that keep nothing between calls. sliderStep
 * supplies the step that countOf rounds to, and the resulting counts are what battleBody expects.
 * historyText and readHistory are two ends of one text format and must change together.
 * readBattleReply turns the server's answer into a plain struct whose flags tell how far the
 * reading got.
 */
#include "ui/Panels/hallUI/HallBattleUI/TrainingCampUI/TrainingCampRequests.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>

#include "app/LoadingRowSlots.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "foundation/CFGUnit.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/TextBound.h"

namespace trainingcamp {

namespace {

constexpr const char* kTag = "TrainingCamp";
constexpr int kFirstCampId = 20002;
constexpr int kLastCampId = 29998;
constexpr short kGround = 1;
constexpr short kAir = 2;

// Whether x's weapons reach y's move type.
bool canHit(const CFGUnit& x, const CFGUnit& y) {
  // A unit without an air bullet is taken to reach ground units only. With both bullets it reaches
  // everything, and with only the air bullet just air units.
  if (x.airBulletId <= 0) return y.moveType == kGround;
  if (x.groundBulletId > 0) return true;
  return y.moveType == kAir;
}

int intOf(const rapidjson::Value& object, const char* name) { return JsonSafeGetUtil<int>::get(object, name); }

}  // namespace

std::vector<CFGUnit> campUnitRows() {
  std::vector<CFGUnit> rows;
  for (const CFGUnit& row : CFGUnit::rows()) {
    if (row.id < kFirstCampId || row.id > kLastCampId || row.trainingCamp == 0) continue;
    if (row.id == unittype::kEngineer || row.id == unittype::kSpy) continue;
    rows.push_back(row);
  }
  return rows;
}

bool checkAttackEachOther(UnitType a, const CFGUnit* b) {
  if (b == nullptr) return false;
  if (a == unittype::kMindController && b->id == unittype::kMindController) return false;
  // Must come before the row lookup, or the "any type" value would be logged as a type without a
  // row.
  if (a == 0) return true;
  const CFGUnit* first = CFGUnit::getConfig(static_cast<int>(a));
  if (first == nullptr) {
    IV_LOGW(kTag, "unit type %d has no unit row; it cannot fight %d", static_cast<int>(a), b->id);
    return false;
  }
  // Both directions must hold: a ground unit with no air bullet is refused against an air unit,
  // even if that one can hit it.
  return canHit(*first, *b) && canHit(*b, *first);
}

int sliderStep(UnitType type) {
  const CFGUnit* row = CFGUnit::getConfig(static_cast<int>(type));
  // Never returns less than 1, so a row with population 0 can't make a caller divide by zero.
  return row != nullptr && row->population > 0 ? row->population : 1;
}

int countOf(int sliderValue, int step) {
  if (step <= 0) step = 1;
  // The inner integer division drops the remainder: value 55 with step 4 gives 4 * 13 = 52, and
  // value 3 gives 0.
  return step * ((sliderValue * kMaxUnitCount / 100) / step);
}

std::pair<int, int> readHistory(const std::string& text) {
  if (text.empty()) return {0, 0};
  const size_t comma = text.find(',');
  // Without a comma the whole text is the own value: "40" reads as 40 and 0. Text that isn't a
  // number also reads as 0.
  const int own = std::atoi(text.substr(0, comma).c_str());
  const int enemy = comma == std::string::npos ? 0 : std::atoi(text.substr(comma + 1).c_str());
  return {own, enemy};
}

std::string historyText(int ownValue, int enemyValue) {
  char text[32];
  std::snprintf(text, sizeof text, "%d,%d", ownValue, enemyValue);
  return text;
}

std::string battleBody(UnitType own, UnitType enemy, int ownCount, int enemyCount) {
  char body[128];
  std::snprintf(body, sizeof body, "{\"UT\":%d,\"EUT\":%d,\"UN\":%d,\"EUN\":%d}", static_cast<int>(own),
                static_cast<int>(enemy), ownCount, enemyCount);
  return body;
}

BattleReply readBattleReply(const std::string& reply, int64_t selfId) {
  BattleReply read;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document) || !document.IsObject()) return read;
  const auto data = document.FindMember("data");
  if (data == document.MemberEnd() || !data->value.IsObject()) return read;
  const rapidjson::Value& body = data->value;
  read.hasData = true;
  read.state = intOf(body, "State");
  // For another state only hasData and state are filled; rows, host and port keep their defaults.
  if (read.state != 1) return read;
  const auto players = body.FindMember("Player");
  if (players != body.MemberEnd() && players->value.IsArray()) {
    read.hasPlayers = true;
    LoadingRowSlots slots;
    // Sized in advance because rows are filled by slot and not appended; a slot no player takes
    // keeps its default values.
    read.rows.resize(LoadingRowSlots::kRows);
    for (const rapidjson::Value& player : players->value.GetArray()) {
      if (!player.IsObject()) continue;
      const int64_t id = JsonSafeGetUtil<long long>::get(player, "PlayerId");
      if (id == selfId) {
        read.birthTile = engine::Vec2(static_cast<float>(intOf(player, "BirthX")),
                                      static_cast<float>(intOf(player, "BirthY")));
      }
      const bool teamOne = intOf(player, "TeamId") == 1;
      const ControllerLinks::LoadingRow& slot = slots.next(teamOne);
      // The slot's distance from the start of the slot table is its row index, so next() must
      // return a reference into rows() itself and not to a copy.
      LoadingUI::LoadingUIItemNodeInfo& row = read.rows[static_cast<size_t>(&slot - slots.rows().data())];
      row.playerId = id;
      row.photo = intOf(player, "Photo");
      row.colorId = intOf(player, "Color");
      row.nickName = kNicknameBound.member(player, "NickName");
      row.skillId = intOf(player, "SkillId");
      row.photoFrame = intOf(player, "PhotoFrame");
      row.isRedTeam = teamOne;
    }
  }
  read.host = JsonSafeGetUtil<std::string>::get(body, "Host");
  read.port = intOf(body, "Port");
  read.mapId = intOf(body, "MapId");
  read.fog = intOf(body, "Fog") != 0;
  return read;
}

}  // namespace trainingcamp
