/*
 * Turns the JSON replies of the competition requests into plain structs, so the screens never
 * handle JSON themselves. A reader parses the reply into its own document, looks for the "data"
 * object and copies out what it needs, because pointers into the document end with the call.
 * Without that object the readers return their defaults, or a list of filler rows. Lists are cut
 * to the number of places a screen has, and blank names give way to the caller's filler text.
 */
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionReplies.h"

#include "engine/base/JsonReader.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/TextBound.h"

namespace competition {

namespace {

constexpr size_t kSideSlots = 3;
constexpr size_t kFinalists = 3;
constexpr size_t kEntrantPlaces = 12;
// One less than the twelve places: with eleven names the last place stays empty instead of showing
// the selecting text.
constexpr size_t kSelectingBefore = 11;
// The contacts, a battle's time and score: texts without a length of their own.
constexpr TextBound kCompetitionTextBound{"competition text", 0, TextBound::kUnspecifiedBytes};

int32_t number(const rapidjson::Value& object, const char* name) { return JsonSafeGetUtil<int>::get(object, name); }
// Keeps the low 16 bits, so a number must lie between -32768 and 32767 to arrive unchanged.
int16_t small(const rapidjson::Value& object, const char* name) { return static_cast<int16_t>(number(object, name)); }

// The result points into `document`, so the caller must keep that document alive and unchanged
// while using it.
const rapidjson::Value* dataOf(const std::string& reply, rapidjson::Document& document) {
  if (!engine::JsonReader::parse(reply, document, nullptr) || !document.IsObject()) return nullptr;
  return jsonObjectMember(document, "data");
}

// A missing or non-array member gives an empty list. Elements without a usable name still take a
// place, so positions match the reply.
std::vector<std::string> names(const rapidjson::Value& object, const char* member, size_t most) {
  std::vector<std::string> taken;
  const rapidjson::Value* list = jsonArrayMember(object, member);
  if (!list) return taken;
  for (const rapidjson::Value& element : list->GetArray()) {
    if (taken.size() >= most) break;
    taken.push_back(kNicknameBound.member(element, "NN"));
  }
  return taken;
}

void side(const rapidjson::Value& battle, const char* member, std::string (&slots)[3]) {
  const std::vector<std::string> found = names(battle, member, kSideSlots);
  for (size_t i = 0; i < found.size(); ++i) {
    // An empty name leaves the filler in its slot: for "x", "" the side reads "x", filler, filler.
    if (!found[i].empty()) slots[i] = found[i];
  }
}

}  // namespace

RaceCourseInfo RaceCourseInfo::blank(const std::string& noBody) {
  RaceCourseInfo row;
  for (size_t i = 0; i < kSideSlots; ++i) row.teamANames[i] = row.teamBNames[i] = noBody;
  return row;
}

int16_t roomTypeOf(int16_t myState) {
  if (myState == 1) return 410;
  if (myState == 2) return 420;
  return 0;
}

SeasonReply readSeason(const std::string& reply) {
  SeasonReply season;
  rapidjson::Document document;
  const rapidjson::Value* data = dataOf(reply, document);
  if (!data) return season;
  season.hasData = true;
  season.seasonState = small(*data, "S");
  if (const rapidjson::Value* zone = jsonObjectMember(*data, "ZONE")) {
    season.hasZone = true;
    season.zoneN = small(*zone, "N");
    season.zoneId = small(*zone, "ZID");
    season.zoneM = small(*zone, "M");
  }
  if (const rapidjson::Value* my = jsonObjectMember(*data, "MY")) {
    season.hasMy = true;
    season.myState = small(*my, "S");
    season.myBattles = small(*my, "BN");
    season.myRound = small(*my, "ROUND");
    season.myWins = small(*my, "WN");
    season.myTop = small(*my, "TOP");
    season.canStart = number(*my, "BS") == 0;
    season.myRank = small(*my, "Rank");
  }
  if (const rapidjson::Value* contact = jsonObjectMember(*data, "Contact")) {
    season.hasContact = true;
    season.qq = kCompetitionTextBound.member(*contact, "QQ");
    season.weChat = kCompetitionTextBound.member(*contact, "WeChat");
    season.phone = kCompetitionTextBound.member(*contact, "Phone");
  }
  if (const rapidjson::Value* ranking = jsonObjectMember(*data, "RK")) {
    season.hasRanking = true;
    season.first = names(*ranking, "First", kFinalists);
    season.second = names(*ranking, "Second", kFinalists);
  }
  return season;
}

RacePage readRacePage(const std::string& reply, bool finals, const std::string& noBody) {
  RacePage page;
  rapidjson::Document document;
  const rapidjson::Value* data = dataOf(reply, document);
  if (!data) return page;
  page.hasData = true;
  // Finals never carry entrants. A "PL" that is present but not an array leaves `hasEntrants`
  // false and the names empty.
  if (!finals && jsonMember(*data, "PL")) {
    page.hasEntrants = jsonArrayMember(*data, "PL") != nullptr;
    page.entrants = names(*data, "PL", kEntrantPlaces);
  }
  // These ids and `last` are read before the battles, since the rows below copy `nowId` and
  // `last`.
  page.maxId = number(*data, finals ? "MaxRId" : "MaxZId");
  page.nowId = number(*data, finals ? "NowRId" : "NowZId");
  page.last = finals && number(*data, "Last") > 0;
  if (const rapidjson::Value* battles = jsonArrayMember(*data, "BL")) {
    for (const rapidjson::Value& battle : battles->GetArray()) {
      // Starting from a filler row keeps the unused slots of a short team readable.
      RaceCourseInfo row = RaceCourseInfo::blank(noBody);
      row.winSide = small(battle, "W");
      row.battleTime = kCompetitionTextBound.member(battle, "T");
      row.score = kCompetitionTextBound.member(battle, "P");
      row.matchId = number(battle, "SId");
      row.hasVideo = number(battle, "L") > 0;
      side(battle, "A", row.teamANames);
      side(battle, "B", row.teamBNames);
      row.competitionType = finals ? kFinalsRow : kGroupRow;
      row.zoneId = finals ? 0 : page.nowId;
      row.isLastRound = page.last;
      page.rows.push_back(row);
    }
  }
  return page;
}

std::vector<std::string> entrantPlaces(const RacePage& page, const std::string& selecting) {
  std::vector<std::string> places(kEntrantPlaces);
  const size_t taken = page.hasEntrants ? page.entrants.size() : 0;
  for (size_t i = 0; i < taken && i < kEntrantPlaces; ++i) places[i] = page.entrants[i];
  // With four names, index 4 shows the selecting text and 5 to 11 stay empty; the limit also keeps
  // this index inside the twelve places.
  if (taken < kSelectingBefore) places[taken] = selecting;
  return places;
}

std::vector<WaitingRow> readWaitingList(const std::string& reply, const std::string& noBody) {
  std::vector<WaitingRow> rows;
  rapidjson::Document document;
  const rapidjson::Value* data = dataOf(reply, document);
  const rapidjson::Value* list = data ? jsonArrayMember(*data, "L") : nullptr;
  if (list) {
    for (const rapidjson::Value& entry : list->GetArray()) {
      if (rows.size() >= static_cast<size_t>(kWaitingRows)) break;
      rows.push_back(
          {kNicknameBound.member(entry, "NN"), std::to_string(JsonSafeGetUtil<long long>::get(entry, "P"))});
    }
  }
  while (rows.size() < static_cast<size_t>(kWaitingRows)) rows.push_back({noBody, noBody});
  return rows;
}

}  // namespace competition
