// Server replies of any shape read through the safe member reads: absent
// members, wrong kinds and non-object levels must give defaults, never a
// failed assertion or a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "foundation/JsonSafeGetUtil.h"

namespace {

// A read finds a member only when the input spells one of these names; other objects take the
// absent-member path.
const char* const kNames[] = {"status", "data", "a", "", "0"};

// Each type gets five one-name reads, 25 two-name reads and one direct conversion. The kind of
// value is not checked first, because a non-object here is one of the cases under test.
template <typename T>
void readEverywhere(const rapidjson::Value& value) {
  for (const char* name : kNames) {
    (void)JsonSafeGetUtil<T>::get(value, name);
    for (const char* inner : kNames) (void)JsonSafeGetUtil<T>::get(value, name, inner);
  }
  (void)JsonSafeGetUtil<T>::individualityGetValue(value);
}

// depth is the number of levels still to descend: starting from 3, the root and three levels below
// it are read, which bounds the recursion on deeply nested input.
void readAll(const rapidjson::Value& value, int depth) {
  readEverywhere<int>(value);
  readEverywhere<long long>(value);
  readEverywhere<bool>(value);
  readEverywhere<std::string>(value);
  readEverywhere<float>(value);
  readEverywhere<double>(value);
  if (depth == 0) return;
  if (value.IsObject()) {
    for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member) readAll(member->value, depth - 1);
  } else if (value.IsArray()) {
    for (const rapidjson::Value& element : value.GetArray()) readAll(element, depth - 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::setLogLevel(engine::LogLevel::Error);
    return true;
  }();
  (void)quiet;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size), document)) return 0;
  readAll(document, 3);
  return 0;
}
