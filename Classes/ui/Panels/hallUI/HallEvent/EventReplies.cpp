/*
 * Turns the JSON replies for hall events into plain records and builds the small JSON texts sent
 * out. The readers of full replies share one path: dataOf parses the text and finds "data", a
 * missing object ends in a default record, and otherwise the fields are copied out. Reward rows
 * are read in two stages: a reply reader writes the row's JSON back to text, and readRowContent
 * parses that text when a row is filled. The records own their strings, so they outlive the parsed
 * document.
 */
#include "ui/Panels/hallUI/HallEvent/EventReplies.h"

#include <algorithm>
#include <cstdlib>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/JsonReader.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/TextBound.h"
#include "foundation/TimeUtils.h"

namespace hallevent {

namespace {

constexpr int32_t kTimePattern = 4;
// An event's name and description: texts without a length of their own.
constexpr TextBound kEventTextBound{"event text", 0, TextBound::kUnspecifiedBytes};

// The result points into the caller's document, so that document must outlive its use. Null stands
// for a text that does not parse as well as for a missing "data" object.
const rapidjson::Value* dataOf(const std::string& text, rapidjson::Document& document) {
  if (!engine::JsonReader::parse(text, document)) return nullptr;
  return jsonObjectMember(document, "data");
}

std::string written(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

int32_t integerOf(const rapidjson::Value& object, const char* name) { return JsonSafeGetUtil<int>::get(object, name); }

// Passing the length keeps a text with a zero byte in it whole; the writer escapes quotes and
// backslashes, so free text cannot break the JSON.
void writeString(rapidjson::Writer<rapidjson::StringBuffer>& writer, const std::string& text) {
  writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

}  // namespace

int32_t plainInteger(const std::string& text) {
  const char* begin = text.c_str();
  char* stop = nullptr;
  // strtoll stops at the first character that is not a digit and saturates on overflow, so the
  // clamp below gets a usable number: "12ab" gives 12, "5000000000" gives 2147483647.
  const long long value = std::strtoll(begin, &stop, 10);
  if (stop == begin) return 0;
  return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

std::vector<ListedEvent> readEventList(const std::string& reply) {
  std::vector<ListedEvent> events;
  rapidjson::Document document;
  const rapidjson::Value* data = dataOf(reply, document);
  const rapidjson::Value* list = data ? jsonArrayMember(*data, "L") : nullptr;
  if (!list) return events;
  for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
    const rapidjson::Value& element = (*list)[i];
    const int32_t kind = integerOf(element, "TP");
    // Skipped elements still use up an index: with kinds 1, 2, 4 the kept events get indexes 0 and
    // 2, so an index is not a position in the result.
    if (kind != kKindHourReward && kind != kKindProgress && kind != kKindShare) continue;
    ListedEvent event;
    event.kind = kind;
    event.index = static_cast<int32_t>(std::min<rapidjson::SizeType>(i, INT32_MAX));
    event.info.name = kEventTextBound.member(element, "T");
    event.info.start = plainInteger(JsonSafeGetUtil<std::string>::get(element, "ST"));
    event.info.end = plainInteger(JsonSafeGetUtil<std::string>::get(element, "ET"));
    event.info.attention = integerOf(element, "N");
    event.info.number = integerOf(element, "NO");
    events.push_back(std::move(event));
  }
  return events;
}

HourReward readHourReward(const std::string& reply) {
  HourReward read;
  rapidjson::Document document;
  const rapidjson::Value* data = dataOf(reply, document);
  if (!data) return read;
  read.hasData = true;
  read.description = kEventTextBound.member(*data, "C");
  read.id = integerOf(*data, "ID");
  read.state = integerOf(*data, "S");
  read.startHour = JsonSafeGetUtil<int>::get(*data, "AD", "SHOUR");
  read.endHour = JsonSafeGetUtil<int>::get(*data, "AD", "EHOUR");
  // The whole object is kept because readRowContent looks for "AT" at the top level of the text it
  // is given.
  read.json = written(*data);
  return read;
}

RewardList readRewardList(const std::string& reply) {
  RewardList read;
  rapidjson::Document document;
  const rapidjson::Value* data = dataOf(reply, document);
  if (!data) return read;
  // Set before "L" is looked up: a reply with a description but no list still counts as data, with
  // zero rows.
  read.hasData = true;
  read.description = kEventTextBound.member(*data, "C");
  const rapidjson::Value* list = jsonArrayMember(*data, "L");
  if (!list) return read;
  for (const rapidjson::Value& element : list->GetArray()) {
    RewardList::Row row;
    row.id = plainInteger(JsonSafeGetUtil<std::string>::get(element, "ID"));
    row.state = integerOf(element, "ST");
    row.json = written(element);
    read.rows.push_back(std::move(row));
  }
  return read;
}

RowContent readRowContent(const std::string& json) {
  RowContent read;
  rapidjson::Document document;
  // An array or a bare number is valid JSON too; such a root gives the default record without
  // awards.
  if (!engine::JsonReader::parse(json, document) || !document.IsObject()) return read;
  if (const rapidjson::Value* awards = jsonArrayMember(document, "AT")) getCommonAwardInfoByJsonArray(*awards, read.awards);
  read.now = integerOf(document, "NOW");
  read.max = integerOf(document, "MAX");
  if (const rapidjson::Value* condition = jsonObjectMember(document, "AD")) {
    // The presence of the key decides, not its value, and SNUM wins when both are there.
    if (condition->HasMember("SNUM")) {
      read.condition = RowContent::kShare;
    } else if (condition->HasMember("DNUM")) {
      read.condition = RowContent::kDownload;
    }
  }
  return read;
}

std::string timeRangeText(int32_t start, int32_t end) {
  // One zero is enough: start 0 with a real end still gives the "forever" text.
  if (start == 0 || end == 0) return LanguageManager::instance(true)->getLanguage("hallEvent_time_forever");
  return TimeUtils::Util_getFormatTime(start, kTimePattern, true) + " - " +
         TimeUtils::Util_getFormatTime(end, kTimePattern, true);
}

std::string intBody(const char* key, int32_t value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key(key);
  writer.Int(value);
  writer.EndObject();
  return buffer.GetString();
}

std::string shareText(int32_t type, const std::string& title, const std::string& content, const std::string& url,
                      const std::string& imageUrl) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("type");
  writer.Int(type);
  writer.Key("title");
  writeString(writer, title);
  writer.Key("centent");
  writeString(writer, content);
  writer.Key("targetUrl");
  writeString(writer, url);
  writer.Key("imgUrl");
  writeString(writer, imageUrl);
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace hallevent
