/*
 * Parses reply texts into plain values and builds the matching request and store texts, holding no
 * state between calls. Each reader checks the kind of every level before looking inside it,
 * because RapidJSON's FindMember requires an object.
 */
#include "ui/Panels/hallUI/HallBackPackUI/BackpackReplies.h"

#include <rapidjson/document.h>

#include "foundation/JsonText.h"

namespace backpackreplies {

namespace {

constexpr const char* kTag = "BackpackReplies";

// IsInt accepts only whole numbers within 32 bits, so "5", 2.5 and 3000000000 all read as 0.
int32_t intMember(const rapidjson::Value& object, const char* name) {
  const auto found = object.FindMember(name);
  if (found == object.MemberEnd() || !found->value.IsInt()) return 0;
  return found->value.GetInt();
}

}  // namespace

// Rows are appended and `out` is never cleared, so successive pages can be gathered in one vector.
// An object without an "L" list counts as a valid page with no rows.
bool readMaterialPage(const std::string& reply, std::vector<MaterialEntry>& out) {
  rapidjson::Document document;
  if (!readJsonText(reply, document, kTag, "inventory page") || !document.IsObject()) return false;
  const auto data = document.FindMember("data");
  if (data == document.MemberEnd() || !data->value.IsObject()) return false;
  const auto list = data->value.FindMember("L");
  if (list == data->value.MemberEnd() || !list->value.IsArray()) return true;
  for (const rapidjson::Value& row : list->value.GetArray()) {
    if (!row.IsObject()) continue;
    out.push_back({intMember(row, "ID"), intMember(row, "N")});
  }
  return true;
}

std::string inventoryPageBody(int itemType, int page) {
  return "{\"IT\":" + std::to_string(itemType) + ",\"PG\":" + std::to_string(page) +
         ",\"PC\":" + std::to_string(kInventoryPageSize) + "}";
}

// Takes the count of this page alone, not of the joined list: 20 entries on page 49 ask for page
// 50, while 19 entries, or 20 on page 50, end the paging.
bool wantsNextInventoryPage(size_t entriesOnPage, int page) {
  return entriesOnPage == static_cast<size_t>(kInventoryPageSize) && page < kMaxInventoryPages;
}

// The members are integers and need no escaping; no entries give {"L":[]}.
std::string materialPageData(const std::vector<MaterialEntry>& entries) {
  std::string text = "{\"L\":[";
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) text += ',';
    text += "{\"ID\":" + std::to_string(entries[i].id) + ",\"N\":" + std::to_string(entries[i].count) + "}";
  }
  return text + "]}";
}

// An empty result means an unusable reply, which callers can tell from a "T" of 0.
std::optional<int32_t> readDesignStart(const std::string& reply) {
  rapidjson::Document document;
  if (!readJsonText(reply, document, kTag, "design start reply") || !document.IsObject()) return std::nullopt;
  const auto data = document.FindMember("data");
  if (data == document.MemberEnd() || !data->value.IsObject()) return std::nullopt;
  return intMember(data->value, "T");
}

// An unreadable reply, a missing "PA" and an empty list all read as false.
bool readHastenHasNotice(const std::string& reply) {
  rapidjson::Document document;
  if (!readJsonText(reply, document, kTag, "design hasten reply") || !document.IsObject()) return false;
  const auto data = document.FindMember("data");
  if (data == document.MemberEnd() || !data->value.IsObject()) return false;
  const auto notices = data->value.FindMember("PA");
  return notices != data->value.MemberEnd() && notices->value.IsArray() && !notices->value.Empty();
}

}  // namespace backpackreplies
