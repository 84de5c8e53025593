#pragma once
// The events' reply readers and request bodies: the event list ("11201"),
// the details of a kind 1 event ("11401") and of a kind 3 or 4 event
// ("11202"), the awards, progress and kind of one reward row, and the share
// text handed to the Java layer. Replies come from the game server: anything
// that is not the expected shape reads as "absent" and changes nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/CommonAwardInfo.h"

namespace hallevent {

// One event of the list (the window's `HallEventUI::HEventInfo`).
struct EventInfo {
  std::string name;     // "T"
  int32_t start = 0;    // "ST", seconds since 1970; 0: no range shown
  int32_t end = 0;      // "ET"
  int32_t attention = 0;  // "N": above 0 the tab shows its dot
  int32_t number = 0;   // "NO": sent back for the details
};

// Announced by the pages and rows after a change: the events window reloads the list.
constexpr const char* kEventsChanged = "event_hall_event";

// The data of the "event_hall_event" a page dispatches when the server
// refuses its details (the other senders dispatch it without data).
struct DetailRefused {
  int32_t number = 0;  // the event's "NO"
};

// The event kinds that have a page.
enum EventKind : int32_t { kKindHourReward = 1, kKindProgress = 3, kKindShare = 4 };

// One kept element of "L": its kind, its index in "L" (the tab id) and its record.
struct ListedEvent {
  int32_t kind = 0;
  int32_t index = 0;
  EventInfo info;
};

// "11201": the elements of "data"."L" of kinds 1, 3 and 4, in order; "ST"
// and "ET" are texts holding decimal integers. Nothing when "data" is not an
// object or "L" not an array.
std::vector<ListedEvent> readEventList(const std::string& reply);

// "11401": the one reward of a kind 1 event.
struct HourReward {
  bool hasData = false;  // "data" was an object
  std::string description;  // "C"
  int32_t id = 0;         // "ID"
  int32_t state = 0;      // "S"
  int32_t startHour = 0;  // "AD"."SHOUR"
  int32_t endHour = 0;    // "AD"."EHOUR"
  std::string json;       // the whole "data" object written back
};
HourReward readHourReward(const std::string& reply);

// "11202": the rewards of a kind 3 or 4 event.
struct RewardList {
  struct Row {
    int32_t id = 0;     // "ID", a text holding a decimal integer
    int32_t state = 0;  // "ST"
    std::string json;   // the element written back
  };
  bool hasData = false;
  std::string description;  // "C", empty when absent
  std::vector<Row> rows;
};
RewardList readRewardList(const std::string& reply);

// What a reward row reads of its JSON text.
struct RowContent {
  enum Condition { kNone, kShare, kDownload };
  std::vector<CommonAwardInfo> awards;  // "AT"
  int32_t now = 0;                      // "NOW"
  int32_t max = 0;                      // "MAX"
  Condition condition = kNone;          // "AD" holds "SNUM" (share) or else "DNUM" (download)
};
RowContent readRowContent(const std::string& json);

// A text holding a decimal integer as a number: leading digits with an
// optional sign, 0 when there are none, clamped to 32 bits.
int32_t plainInteger(const std::string& text);
// The start and end text of a time range in pattern 4 of the server's time zone, or
// "hallEvent_time_forever" when either is 0.
std::string timeRangeText(int32_t start, int32_t end);
// {"<key>": value}: the bodies of "11401", "11202" ("NO"), "11402" and "11203" ("ID").
std::string intBody(const char* key, int32_t value);
// The share request: {"type", "title", "centent", "targetUrl", "imgUrl"} in that order.
std::string shareText(int32_t type, const std::string& title, const std::string& content, const std::string& url,
                      const std::string& imageUrl);

}  // namespace hallevent
