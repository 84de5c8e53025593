#include "CompetitionFlows.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "support/CompetitionScenario.h"
#include "support/LoginServers.h"

namespace competitionflows {

namespace {

constexpr const char* kContactRequest = "40102";
constexpr const char* kMask = "***";

}  // namespace

void answerSeason(testsupport::LoginServers& http) { testsupport::contest::answerSeason(http.game()); }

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
    const bool empty = member.value.IsString() && member.value.GetStringLength() == 0;
    writer.String(empty ? "" : kMask);
  }
  writer.EndObject();
  return buffer.GetString();
}

}  // namespace competitionflows
