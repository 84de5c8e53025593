/*
 * Reads three kinds of JSON reply about invitations into plain values. Each reader goes through
 * dataOf, which parses the text and finds the "data" object, and returns false when that fails.
 * The load reader takes the caller's document because the season it hands out points into it,
 * while the other two copy out numbers and use a local one.
 */
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/InvitationReplies.h"

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/TextBound.h"

namespace invitationreplies {

namespace {

constexpr const char* kTag = "HallBattleInvitationList";
// An entry must hold all of these keys, or readLoadReply skips it.
constexpr const char* kEntryKeys[] = {"PId", "NN", "SX", "HP", "PF", "PP", "ON", "BS", "BT", "SId", "IT"};

// The returned pointer leads into `document`, which must therefore outlive it.
const rapidjson::Value* dataOf(const std::string& reply, rapidjson::Document& document) {
  if (!engine::JsonReader::parse(reply, document, nullptr) || !document.IsObject()) return nullptr;
  return jsonObjectMember(document, "data");
}

int32_t number(const rapidjson::Value& object, const char* name) { return JsonSafeGetUtil<int>::get(object, name); }

// The first of the keys the element lacks; null when it holds them all.
const char* missingKey(const rapidjson::Value& element) {
  // The wording completes the log line, as in "data.FL[2] lacks an object: skipped".
  if (!element.IsObject()) return "an object";
  for (const char* key : kEntryKeys) {
    if (!jsonMember(element, key)) return key;
  }
  return nullptr;
}

}  // namespace

bool readLoadReply(const std::string& reply, rapidjson::Document& document, LoadReply& out) {
  const rapidjson::Value* data = dataOf(reply, document);
  if (!data) return false;
  // A reply without the list still succeeds and adds no entries.
  if (const rapidjson::Value* list = jsonArrayMember(*data, "FL")) {
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
      const rapidjson::Value& element = (*list)[i];
      if (const char* missing = missingKey(element)) {
        IV_LOGW(kTag, "data.FL[%u] lacks %s: skipped", static_cast<unsigned>(i), missing);
        // One bad entry does not spoil the reply. Entries and this count are added to what `out`
        // already holds, so callers should pass a fresh one.
        ++out.skipped;
        continue;
      }
      Entry entry;
      entry.playerId = JsonSafeGetUtil<long long>::get(element, "PId");
      entry.nickname = kNicknameBound.member(element, "NN");
      entry.sex = number(element, "SX");
      entry.head = number(element, "HP");
      entry.headFrame = number(element, "PF");
      entry.militaryRank = number(element, "PP");
      entry.online = number(element, "ON");
      entry.activity = number(element, "BS");
      entry.activityTime = number(element, "BT");
      entry.serverId = number(element, "SId");
      entry.inviteWait = number(element, "IT");
      out.entries.push_back(std::move(entry));
    }
  }
  // Indexing is sound here because dataOf has already found this member.
  rapidjson::Value& held = document["data"];
  const rapidjson::Value::MemberIterator season = held.FindMember("S");
  // The season is not copied: the pointer is valid only while the caller keeps the document alive
  // and unchanged.
  out.season = season != held.MemberEnd() ? &season->value : nullptr;
  return true;
}

bool readInviteReply(const std::string& reply, int64_t& playerId, int32_t& seconds) {
  rapidjson::Document document;
  const rapidjson::Value* data = dataOf(reply, document);
  // Both keys are checked before anything is written, so a false result leaves the outputs
  // untouched.
  if (!data || !jsonMember(*data, "PId") || !jsonMember(*data, "Time")) return false;
  playerId = JsonSafeGetUtil<long long>::get(*data, "PId");
  seconds = number(*data, "Time");
  return true;
}

bool readShareReply(const std::string& reply, int32_t& seconds) {
  rapidjson::Document document;
  const rapidjson::Value* data = dataOf(reply, document);
  if (!data) return false;
  // Unlike in readInviteReply, the presence of "Time" does not decide the result.
  seconds = number(*data, "Time");
  return true;
}

}  // namespace invitationreplies
