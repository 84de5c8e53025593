/*
 * Parses JSON text into plain structs and turns version lists into archives to fetch. Both readers
 * check the kind of a member before taking its value, because rapidjson accessors require the
 * matching kind, and they fill the caller's struct only once the outer form has been accepted.
 * Numbers that could leave the int32_t range are clamped rather than wrapped.
 */
#include "network/UpdateReplyReader.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <limits>

#include "engine/base/JsonReader.h"

namespace {

// A missing or non-array member gives an empty list, and entries that are not 32-bit integers are
// dropped: [3, "4", 2.5, 7] gives [3, 7].
std::vector<int> integersOf(const rapidjson::Value& data, const char* member) {
  std::vector<int> values;
  const auto list = data.FindMember(member);
  if (list == data.MemberEnd() || !list->value.IsArray()) return values;
  for (const rapidjson::Value& entry : list->value.GetArray()) {
    if (entry.IsInt()) values.push_back(entry.GetInt());
  }
  return values;
}

int64_t integerOf(const rapidjson::Value& data, const char* member) {
  const auto value = data.FindMember(member);
  return value != data.MemberEnd() && value->value.IsInt() ? value->value.GetInt() : 0;
}

// A decimal text as an int32_t, held within its range (0 when not a number).
int32_t decimal(const char* text) {
  // strtoll stops at the first non-digit, so "12abc" gives 12, and it saturates on overflow, so
  // oversized text still lands in the clamps below.
  const long long value = std::strtoll(text, nullptr, 10);
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

int32_t UpdateReplyReader::addSizes(int32_t a, int64_t b) {
  // Added in 64 bits, because an int32_t sum could overflow: 2147483647 + 10 comes back as
  // 2147483647.
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

bool UpdateReplyReader::readCheckReply(const std::string& text, CheckReply* reply, std::string* why) {
  rapidjson::Document document;
  std::string error;
  if (!engine::JsonReader::parse(text, document, &error)) {
    if (why) *why = "not JSON: " + error;
    return false;
  }
  const rapidjson::Value* data = nullptr;
  if (document.IsObject()) {
    const auto member = document.FindMember("data");
    if (member != document.MemberEnd() && member->value.IsObject()) data = &member->value;
  }
  if (!data) {
    if (why) *why = "no \"data\" object";
    return false;
  }
  // Written only after every check has passed, so a refused text leaves the caller's reply
  // untouched.
  reply->tableVersions = integersOf(*data, "CVer");
  reply->resourceVersions = integersOf(*data, "SVer");
  reply->announcedSize = addSizes(addSizes(0, integerOf(*data, "CS")), integerOf(*data, "SS"));
  return true;
}

bool UpdateReplyReader::readFileProgress(const std::string& text, FileProgress* progress) {
  rapidjson::Document document;
  if (!engine::JsonReader::parse(text, document) || !document.IsObject()) return false;
  const auto data = document.FindMember("data");
  if (data == document.MemberEnd() || !data->value.IsArray()) return false;
  const auto fields = data->value.GetArray();
  if (fields.Size() < 2 || !fields[0].IsString() || !fields[1].IsString()) return false;
  progress->index = decimal(fields[0].GetString());
  progress->count = decimal(fields[1].GetString());
  // The name alone may be missing; it is then empty and the read still succeeds.
  progress->name = fields.Size() > 2 && fields[2].IsString() ? fields[2].GetString() : std::string();
  return true;
}

std::vector<std::pair<int, int>> UpdateReplyReader::archiveVersions(const std::vector<int>& list,
                                                                    bool zeroCarriesForward) {
  std::vector<std::pair<int, int>> archives;
  bool zeroListed = false;
  for (const int version : list) {
    if (zeroListed) {
      // The list cannot be empty here, since zeroListed is set only after a push.
      archives.back().second = version;
      continue;
    }
    archives.push_back({version, version});
    // Without zeroCarriesForward this stays false, so [0, 7] gives (0, 0) and (7, 7).
    zeroListed = zeroCarriesForward && version == 0;
  }
  return archives;
}
