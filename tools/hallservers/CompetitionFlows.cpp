/*
 * Connects the competition season to the hall servers and keeps personal data out of their
 * journal. The season's replies and most of the room's values come from the scenario support code,
 * with the second player's delay set here. The journal function works on text alone and shares no
 * state with the other two.
 */
#include "CompetitionFlows.h"

#include <chrono>
#include <utility>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "TeamMatchFlow.h"
#include "support/CompetitionScenario.h"
#include "support/LoginServers.h"

namespace competitionflows {

namespace {

constexpr const char* kContactRequest = "40102";
constexpr const char* kMask = "***";
// The server's player joins a moment after the login (real time).
constexpr std::chrono::milliseconds kMateDelay{300};

}  // namespace

void answerSeason(testsupport::LoginServers& http) { testsupport::contest::answerSeason(http.game()); }

void addTeam(hallservers::TeamMatchFlow& teams) {
  namespace contest = testsupport::contest;
  // The fields not set here keep their defaults: team state 4, no map and an estimate of 60.
  hallservers::TeamRoom room;
  room.roomType = contest::kRoomType;
  room.loginState = contest::kLoginState;
  room.roomId = contest::kRoomId;
  room.mate = {contest::kMateId, contest::kMateName, contest::kMateRank};
  room.mateDelay = kMateDelay;
  teams.add(std::move(room));
}

std::string journalParam(const std::string& func, const std::string& param) {
  if (func != kContactRequest) return param;
  rapidjson::Document document;
  document.Parse(param.c_str(), param.size());
  // Text that is no object is not written at all: it may hold the values too.
  if (document.HasParseError() || !document.IsObject()) return param.empty() ? param : std::string("{?}");
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  for (const auto& member : document.GetObject()) {
    writer.Key(member.name.GetString(), member.name.GetStringLength());
    // An empty string stays visible as empty; numbers, null and nested values become the mask as a
    // whole. So {"A":"","B":5} is written as {"A":"","B":"***"}.
    const bool empty = member.value.IsString() && member.value.GetStringLength() == 0;
    writer.String(empty ? "" : kMask);
  }
  writer.EndObject();
  return buffer.GetString();
}

}  // namespace competitionflows
