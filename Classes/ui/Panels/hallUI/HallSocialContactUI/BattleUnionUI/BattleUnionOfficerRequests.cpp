#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionOfficerRequests.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace allianceofficer {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

template <class Fill>
std::string body(Fill fill) {
  rapidjson::StringBuffer text;
  Writer writer(text);
  writer.StartObject();
  fill(writer);
  writer.EndObject();
  return text.GetString();
}

void key(Writer& writer, const char* name) { writer.Key(name); }

void text(Writer& writer, const std::string& value) {
  writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

}  // namespace

std::string joinRules(int32_t rule, int32_t rankId) {
  return body([&](Writer& w) {
    key(w, "JS");
    w.Int(rule);
    key(w, "JP");
    w.Int(rankId);
  });
}

std::string nameAndEmblem(const std::string& name, int32_t emblem) {
  return body([&](Writer& w) {
    key(w, "CNN");
    text(w, name);
    key(w, "CPT");
    w.Int(emblem);
  });
}

std::string setJob(const std::string& playerId, int32_t job) {
  return body([&](Writer& w) {
    key(w, "PID");
    text(w, playerId);
    key(w, "CJ");
    w.Int(job);
  });
}

std::string dismiss(const std::string& playerId) {
  return body([&](Writer& w) {
    key(w, "PID");
    text(w, playerId);
  });
}

std::string giveItems(int32_t itemId, int32_t count, const std::string& playerId) {
  return body([&](Writer& w) {
    key(w, "IID");
    w.Int(itemId);
    key(w, "IN");
    w.Int(count);
    key(w, "PID");
    text(w, playerId);
  });
}

std::string warehouse(int32_t allianceId) {
  return body([&](Writer& w) {
    key(w, "CID");
    w.Int(allianceId);
  });
}

}  // namespace allianceofficer
