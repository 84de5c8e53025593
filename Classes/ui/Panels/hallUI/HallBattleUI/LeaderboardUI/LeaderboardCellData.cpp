/*
 * Turns a leaderboard reply in JSON into row records. readPage checks the reply in stages,
 * returning early with what it knows so far, and sends each element to the row reader for the
 * requested list. placeDigits is separate and serves the drawing of a place.
 */
#include "ui/Panels/hallUI/HallBattleUI/LeaderboardUI/LeaderboardCellData.h"

#include <charconv>

#include "engine/base/JsonReader.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/TextBound.h"

namespace leaderboarddata {

namespace {

int32_t number(const rapidjson::Value& object, const char* name) { return JsonSafeGetUtil<int>::get(object, name); }

}  // namespace

// The whole text has to be a number that fits 64 bits. "12a" gives 0 because parsing stops before
// the end, and an overlong number gives 0 through the error code. A leading minus is accepted.
int64_t readId(const rapidjson::Value& object, const char* name) {
  if (!object.IsObject()) return 0;
  auto member = object.FindMember(name);
  if (member == object.MemberEnd() || !member->value.IsString()) return 0;
  const char* begin = member->value.GetString();
  const char* end = begin + member->value.GetStringLength();
  int64_t id = 0;
  const auto [at, error] = std::from_chars(begin, end, id);
  return error == std::errc() && at == end ? id : 0;
}

LeaderboardCellData_MilitaryRank readMilitaryRow(const rapidjson::Value& element) {
  LeaderboardCellData_MilitaryRank row;
  row.playerId = readId(element, "PID");
  row.serverId = number(element, "SID");
  row.sex = number(element, "SX");
  row.head = number(element, "PT");
  row.headFrame = number(element, "PF");
  row.nickName = kNicknameBound.member(element, "NN");
  row.unionId = JsonSafeGetUtil<long long>::get(element, "CID");
  row.unionName = kAllianceNameBound.member(element, "CNN");
  row.militaryRank = number(element, "PE");
  row.rank = number(element, "RK");
  row.rankChange = number(element, "CP");
  return row;
}

LeaderboardCellData_UnionRank readUnionRow(const rapidjson::Value& element) {
  LeaderboardCellData_UnionRank row;
  // Read as a 32-bit number here, while the player row reads the same key as 64 bits.
  row.unionId = number(element, "CID");
  row.unionName = kAllianceNameBound.member(element, "CNN");
  row.emblem = number(element, "CPT");
  row.leaderId = readId(element, "PID");
  row.leaderName = kNicknameBound.member(element, "NN");
  row.averageRank = number(element, "AVGPE");
  row.memberCount = number(element, "CNUM");
  row.rank = number(element, "RK");
  row.rankChange = number(element, "CP");
  return row;
}

// An unreadable reply leaves flag 0, and a flag other than 1 is returned without rows so the
// caller can react to it. Since empty stays true on these early returns, it says something about
// the list only when flag is 1.
PageReply readPage(const std::string& reply, int rankType) {
  PageReply page;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document, nullptr) || !document.IsObject()) return page;
  page.flag = JsonSafeGetUtil<int>::get(document, "status", "flag");
  if (page.flag != 1) return page;
  auto data = document.FindMember("data");
  if (data == document.MemberEnd() || !data->value.IsArray()) return page;
  for (const rapidjson::Value& element : data->value.GetArray()) {
    // 0 selects players; any other kind is read as alliances. The vector of the other kind stays
    // empty.
    if (rankType == 0) {
      page.players.push_back(readMilitaryRow(element));
    } else {
      page.alliances.push_back(readUnionRow(element));
    }
  }
  page.empty = data->value.Empty();
  return page;
}

std::vector<int> placeDigits(int32_t place) {
  const std::string digits = std::to_string(place);
  std::vector<int> out;
  // Counts characters, so a minus sign uses up one of the three: 120 gives 1, 2, 0, while -100 has
  // four characters and gives nothing.
  if (digits.size() > 3) return out;
  for (char c : digits) out.push_back(c >= '0' && c <= '9' ? c - '0' : 0);
  return out;
}

}  // namespace leaderboarddata
