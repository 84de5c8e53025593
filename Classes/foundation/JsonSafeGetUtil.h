#pragma once
// Reads members of JSON replies without failing on absent members: a present
// member is read as T, an absent one (or a level that is not an object) gives
// T's default. Instantiated for int, long long, bool, std::string, float and
// double.
//
//   int code = JsonSafeGetUtil<int>::get(reply, "status");
//   std::string host = JsonSafeGetUtil<std::string>::get(reply, "data", "host");
#include <cstddef>
#include <string>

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
    const rapidjson::Value* level = &object;
    for (size_t i = 0; i < depth; ++i) {
      level = jsonMember(*level, path[i]);
      if (level == nullptr) return individualityGetNormalValue();
    }
    return readValue(*level, path, depth);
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
