// Arbitrary text as the events' replies: the event list ("11201"), the
// details of a kind 1 event ("11401") and of a kind 3 or 4 event ("11202"),
// and as a reward row's JSON. Nothing crashes, and what was read stays
// consistent: only kinds with a page are kept, in the order of the list; a
// detail read only from an object; the JSON a row is handed reads back as an
// object; and a share text built from the text reads back as the same fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "ui/Panels/hallUI/HallEvent/EventReplies.h"
#include "support/WithinBound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int32_t lastIndex = -1;
  for (const hallevent::ListedEvent& event : hallevent::readEventList(text)) {
    if (event.kind != hallevent::kKindHourReward && event.kind != hallevent::kKindProgress &&
        event.kind != hallevent::kKindShare) {
      abort();
    }
    if (event.index <= lastIndex) abort();
    fuzzsupport::requireWithin(event.info.name, fuzzsupport::kUnspecifiedText);
    lastIndex = event.index;
  }
  const hallevent::HourReward hour = hallevent::readHourReward(text);
  fuzzsupport::requireWithin(hour.description, fuzzsupport::kUnspecifiedText);
  if (hour.hasData) {
    rapidjson::Document written;
    if (!engine::JsonReader::parse(hour.json, written) || !written.IsObject()) abort();
    hallevent::readRowContent(hour.json);
  } else if (!hour.json.empty() || hour.id != 0) {
    abort();
  }
  const hallevent::RewardList rewards = hallevent::readRewardList(text);
  if (!rewards.hasData && !rewards.rows.empty()) abort();
  fuzzsupport::requireWithin(rewards.description, fuzzsupport::kUnspecifiedText);
  for (const hallevent::RewardList::Row& row : rewards.rows) {
    rapidjson::Document written;
    if (!engine::JsonReader::parse(row.json, written)) abort();
    hallevent::readRowContent(row.json);
  }
  hallevent::readRowContent(text);
  hallevent::plainInteger(text);

  const std::string share = hallevent::shareText(1, text, text, text, text);
  rapidjson::Document read;
  // Bytes that are not UTF-8 may be written as they come; a text that reads back gives the fields.
  if (engine::JsonReader::parse(share, read) && read.IsObject() && text.find('\0') == std::string::npos) {
    const char* const keys[] = {"title", "centent", "targetUrl", "imgUrl"};
    auto member = read.MemberBegin();
    if (member == read.MemberEnd() || std::string(member->name.GetString()) != "type") abort();
    for (const char* key : keys) {
      ++member;
      if (member == read.MemberEnd() || std::string(member->name.GetString()) != key || !member->value.IsString() ||
          std::string(member->value.GetString(), member->value.GetStringLength()) != text) {
        abort();
      }
    }
  }
  return 0;
}
