#pragma once
// Reads members of JSON replies without failing on absent members: a present
// member is read as T, an absent one (or a level that is not an object) gives
// T's default. Instantiated for int, long long, bool, std::string, float and
// double.
//
//   int code = JsonSafeGetUtil<int>::get(reply, "status");
//   std::string host = JsonSafeGetUtil<std::string>::get(reply, "data", "host");
//
// A value of the wrong kind is warned about. While a JsonReadScope is open on
// the thread (the handling of one reply or message), each member path is
// warned about once and its further wrong kinds are counted, so a list of
// 2,000 rows that sends every number as a string costs two lines, not 2,000.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

// The member `name` of object; null when object is not an object or has none.
inline const rapidjson::Value* jsonMember(const rapidjson::Value& object, const char* name) {
  if (!object.IsObject()) return nullptr;
  const rapidjson::Value::ConstMemberIterator found = object.FindMember(name);
  return found != object.MemberEnd() ? &found->value : nullptr;
}
// The same, only when the member is an object, respectively an array.
inline const rapidjson::Value* jsonObjectMember(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* member = jsonMember(object, name);
  return member != nullptr && member->IsObject() ? member : nullptr;
}
inline const rapidjson::Value* jsonArrayMember(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* member = jsonMember(object, name);
  return member != nullptr && member->IsArray() ? member : nullptr;
}

// The member at `path` (`depth` names, each level looked up as jsonMember
// does); null when a level is missing or not an object.
inline const rapidjson::Value* jsonMemberAt(const rapidjson::Value& object, const char* const* path, size_t depth) {
  const rapidjson::Value* level = &object;
  for (size_t i = 0; i < depth && level != nullptr; ++i) level = jsonMember(*level, path[i]);
  return level;
}
// The bytes of a string value, embedded zeros included: a view into its
// document, valid while the document lives. Empty for another kind.
inline std::string_view jsonStringView(const rapidjson::Value& value) {
  return value.IsString() ? std::string_view(value.GetString(), value.GetStringLength()) : std::string_view();
}
// The string at `path` as a view, for readers that keep only a part of it
// (TextBound::member): absent and wrong kinds as JsonSafeGetUtil<std::string>
// reads them, the wrong kind with its warning.
std::string_view jsonStringViewAt(const rapidjson::Value& object, const char* const* path, size_t depth);

// The handling of one piece of outside JSON: a reply handled by the request
// layer, a socket message, a call of a reader. Scopes nest; one opened inside
// another joins it, so the outermost one decides what counts as one reply.
// Closing the outermost scope logs, for each member path warned about more
// than once, how many more wrong kinds it had. Not shared between threads:
// each thread has its own open scope.
class JsonReadScope {
 public:
  // `source` names the reply in the closing lines ("reply to 10702").
  explicit JsonReadScope(std::string source);
  // A socket message: named "LINK message ID" only when a closing line is due,
  // so that the receive pump allocates nothing per message.
  JsonReadScope(const char* link, int messageId);
  ~JsonReadScope();
  JsonReadScope(const JsonReadScope&) = delete;
  JsonReadScope& operator=(const JsonReadScope&) = delete;

  // True the first time `member` is met in the open scope (or always, with
  // no scope open); later meetings are counted for the closing line.
  static bool firstWarning(const std::string& member);

 private:
  std::string source_;
  const char* link_ = nullptr;
  int messageId_ = 0;
  JsonReadScope* outer_;
  // Wrong kinds after the first, by member path.
  std::map<std::string, unsigned> repeats_;
};

template <typename T>
class JsonSafeGetUtil {
 public:
  // The value read as T. A value of a kind T cannot hold gives the default
  // (with a warning), except where the kind rules say otherwise: bool is true
  // only for the literal true; float and double take any number.
  static T individualityGetValue(const rapidjson::Value& value) { return readValue(value, nullptr, 0); }
  // T's default: 0, false or the empty string.
  static T individualityGetNormalValue();

  // The member `name` of object, or the default when object is not an object
  // or has no such member. The warning of a wrong kind names the member.
  static T get(const rapidjson::Value& object, const char* name) {
    const char* const path[] = {name};
    return getPath(object, path, 1);
  }

  // A nested member: each level is looked up the same way, and a missing level
  // gives the default without looking further. A wrong kind's warning names
  // the whole path ("data.port").
  template <typename... Names>
  static T get(const rapidjson::Value& object, const char* outer, const char* inner, Names... deeper) {
    const char* const path[] = {outer, inner, deeper...};
    return getPath(object, path, sizeof path / sizeof path[0]);
  }

 private:
  // `value` read as T; a wrong kind's warning names the member path when there is one.
  static T readValue(const rapidjson::Value& value, const char* const* path, size_t depth);

  static T getPath(const rapidjson::Value& object, const char* const* path, size_t depth) {
    const rapidjson::Value* level = jsonMemberAt(object, path, depth);
    return level != nullptr ? readValue(*level, path, depth) : individualityGetNormalValue();
  }

};

template <>
int JsonSafeGetUtil<int>::readValue(const rapidjson::Value& value, const char* const* path, size_t depth);
template <>
int JsonSafeGetUtil<int>::individualityGetNormalValue();
template <>
long long JsonSafeGetUtil<long long>::readValue(const rapidjson::Value& value, const char* const* path,
                                                size_t depth);
template <>
long long JsonSafeGetUtil<long long>::individualityGetNormalValue();
template <>
bool JsonSafeGetUtil<bool>::readValue(const rapidjson::Value& value, const char* const* path, size_t depth);
template <>
bool JsonSafeGetUtil<bool>::individualityGetNormalValue();
template <>
std::string JsonSafeGetUtil<std::string>::readValue(const rapidjson::Value& value, const char* const* path,
                                                  size_t depth);
template <>
std::string JsonSafeGetUtil<std::string>::individualityGetNormalValue();
template <>
float JsonSafeGetUtil<float>::readValue(const rapidjson::Value& value, const char* const* path, size_t depth);
template <>
float JsonSafeGetUtil<float>::individualityGetNormalValue();
template <>
double JsonSafeGetUtil<double>::readValue(const rapidjson::Value& value, const char* const* path, size_t depth);
template <>
double JsonSafeGetUtil<double>::individualityGetNormalValue();
