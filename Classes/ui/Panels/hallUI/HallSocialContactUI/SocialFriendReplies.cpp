/*
 * Turns raw reply strings into plain structs that the screens can keep. The readers share one
 * path: parse into a local rapidjson document, find "data", then copy the wanted fields row by
 * row, so nothing returned refers to the document after it is destroyed. The optional readers tell
 * an unreadable reply from an empty one by nullopt, while readFriendList uses its hasData flag for
 * that. systemRecordText works at the other end, making a displayable line from one record already
 * read.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendReplies.h"

#include <rapidjson/document.h>

#include "Common/component/EfRichTextMarkup.h"
#include "engine/base/JsonReader.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/TextBound.h"

namespace friendreplies {

namespace {

constexpr const char* kRecordPicture = "#img=4#";

// Valid JSON whose root is not an object, such as [1], is refused too, because the readers go on
// to look up "data" as a member of the root.
bool parse(const std::string& text, rapidjson::Document& document) {
  return engine::JsonReader::parse(text, document) && document.IsObject();
}

int32_t intOf(const rapidjson::Value& object, const char* name) { return JsonSafeGetUtil<int>::get(object, name); }

std::string textOf(const rapidjson::Value& object, const char* name) {
  return JsonSafeGetUtil<std::string>::get(object, name);
}

// The two names are read through kNicknameBound and kAllianceNameBound instead of textOf. The
// player id stays text, the form in which the request builders take it.
SocialFriendCell::SocialFriendCellInfo entryOf(const rapidjson::Value& row) {
  SocialFriendCell::SocialFriendCellInfo entry;
  entry.type = intOf(row, "T");
  entry.playerId = textOf(row, "PID");
  entry.serverId = intOf(row, "SID");
  entry.nickname = kNicknameBound.member(row, "NN");
  entry.headId = intOf(row, "PT");
  entry.headFrameId = intOf(row, "PF");
  entry.sex = intOf(row, "SX");
  entry.rankLevel = intOf(row, "PE");
  entry.allianceId = intOf(row, "CID");
  entry.allianceName = kAllianceNameBound.member(row, "CNN");
  entry.offlineTime = intOf(row, "OT");
  entry.intimacy = intOf(row, "FCL");
  entry.itemId = intOf(row, "IID");
  entry.itemCount = intOf(row, "IN");
  entry.operationId = intOf(row, "OPID");
  return entry;
}

}  // namespace

FriendList readFriendList(const std::string& text) {
  FriendList read;
  rapidjson::Document document;
  if (!parse(text, document)) return read;
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (!data) return read;
  // Set before the lists are looked at, so a reply with an empty "data" object counts as a valid
  // page with no entries, not as a failed one.
  read.hasData = true;
  if (const rapidjson::Value* rows = jsonArrayMember(*data, "LS")) {
    for (const rapidjson::Value& row : rows->GetArray()) {
      read.entries.push_back(entryOf(row));
      // Rows of other types are kept in entries but not counted: 20 friends and 3 other rows give
      // 23 entries and friends == 20.
      if (read.entries.back().type == SocialFriendCell::kFriend) ++read.friends;
    }
  }
  if (const rapidjson::Value* records = jsonArrayMember(*data, "IT")) {
    for (const rapidjson::Value& row : records->GetArray()) {
      // "IT" names both the array in "data" and, inside its rows, the record's kind. Only an "RT"
      // of exactly 1 asks for the picture.
      read.records.push_back({intOf(row, "IT"), kNicknameBound.member(row, "NN"), intOf(row, "IID"), intOf(row, "RT") == 1});
    }
  }
  return read;
}

std::optional<std::vector<TradeRecord>> readTradeRecords(const std::string& text) {
  rapidjson::Document document;
  if (!parse(text, document)) return std::nullopt;
  const rapidjson::Value* data = jsonArrayMember(document, "data");
  if (!data) return std::nullopt;
  std::vector<TradeRecord> records;
  for (const rapidjson::Value& row : data->GetArray()) {
    // Filled by position, so this order must match the field order of TradeRecord. All four are
    // integers, and a swap would compile without complaint.
    records.push_back({intOf(row, "Type"), intOf(row, "ItemId"), intOf(row, "ItemNum"), intOf(row, "Time")});
  }
  return records;
}

std::optional<std::vector<ItemCount>> readItemCounts(const std::string& text) {
  rapidjson::Document document;
  if (!parse(text, document)) return std::nullopt;
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (!data) return std::nullopt;
  std::vector<ItemCount> counts;
  // A missing "LS" gives an empty list, not nullopt. Key case matters: the item id is "IId" here
  // but "IID" in the friend list.
  if (const rapidjson::Value* rows = jsonArrayMember(*data, "LS")) {
    for (const rapidjson::Value& row : rows->GetArray()) counts.emplace_back(intOf(row, "IId"), intOf(row, "IN"));
  }
  return counts;
}

std::optional<int32_t> readSentRequest(const std::string& text) {
  rapidjson::Document document;
  if (!parse(text, document)) return std::nullopt;
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (!data) return std::nullopt;
  return intOf(*data, "AID");
}

std::string systemRecordText(const SystemRecord& record) {
  LanguageManager* language = LanguageManager::instance(true);
  // A record of kind 2 looks up "FriendRecord_2". The nickname comes first in the arguments and
  // the item name second.
  std::string line = language->getLanguage(
      "FriendRecord_" + std::to_string(record.kind),
      std::vector<std::string>{EfRichTextMarkup::escapePlayerText(record.name),
                               language->getItemLanguageByItemType(record.itemId)});
  // Appended after the nickname was escaped, so the picture markup itself stays unescaped.
  if (record.withPicture) line += kRecordPicture;
  return line;
}

}  // namespace friendreplies
