#pragma once
// Reads members of JSON replies without failing on absent members: a present
// member is read as T, an absent one (or a level that is not an object) gives
// T's default. Instantiated for int, long long, bool, std::string, float and
// double.
//
//   int code = JsonSafeGetUtil<int>::get(reply, "status");
//   std::string host = JsonSafeGetUtil<std::string>::get(reply, "data", "host");
#include <string>

#include <rapidjson/document.h>

template <typename T>
class JsonSafeGetUtil {
 public:
  // The value read as T. A value of a kind T cannot hold gives the default
  // (with a warning), except where the kind rules say otherwise: bool is true
  // only for the literal true; float and double take any number.
  static T individualityGetValue(const rapidjson::Value& value);
  // T's default: 0, false or the empty string.
  static T individualityGetNormalValue();

  // The member `name` of object, or the default when object is not an object
  // or has no such member.
  static T get(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* member = findMember(object, name);
    return member != nullptr ? individualityGetValue(*member) : individualityGetNormalValue();
  }

  // A nested member: each level is looked up the same way, and a missing level
  // gives the default without looking further.
  template <typename... Names>
  static T get(const rapidjson::Value& object, const char* outer, const char* inner, Names... deeper) {
    const rapidjson::Value* member = findMember(object, outer);
    return member != nullptr ? get(*member, inner, deeper...) : individualityGetNormalValue();
  }

 private:
  static const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    const rapidjson::Value::ConstMemberIterator found = object.FindMember(name);
    return found != object.MemberEnd() ? &found->value : nullptr;
  }
};

template <> int JsonSafeGetUtil<int>::individualityGetValue(const rapidjson::Value& value);
template <> int JsonSafeGetUtil<int>::individualityGetNormalValue();
template <> long long JsonSafeGetUtil<long long>::individualityGetValue(const rapidjson::Value& value);
template <> long long JsonSafeGetUtil<long long>::individualityGetNormalValue();
template <> bool JsonSafeGetUtil<bool>::individualityGetValue(const rapidjson::Value& value);
template <> bool JsonSafeGetUtil<bool>::individualityGetNormalValue();
template <> std::string JsonSafeGetUtil<std::string>::individualityGetValue(const rapidjson::Value& value);
template <> std::string JsonSafeGetUtil<std::string>::individualityGetNormalValue();
template <> float JsonSafeGetUtil<float>::individualityGetValue(const rapidjson::Value& value);
template <> float JsonSafeGetUtil<float>::individualityGetNormalValue();
template <> double JsonSafeGetUtil<double>::individualityGetValue(const rapidjson::Value& value);
template <> double JsonSafeGetUtil<double>::individualityGetNormalValue();
