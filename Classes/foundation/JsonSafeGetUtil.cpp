#include "foundation/JsonSafeGetUtil.h"

#include <string>

#include "engine/base/Log.h"

namespace {

const char kTag[] = "JsonSafeGetUtil";

// One warning per wrong kind, naming the member path ("data.port") when the
// value was read as a member.
void warnWrongKind(const rapidjson::Value& value, const char* wanted, const char* const* path, size_t depth) {
  const int kind = static_cast<int>(value.GetType());
  if (depth == 0) {
    IV_LOGW(kTag, "a JSON value of kind %d read as %s; using the default", kind, wanted);
    return;
  }
  std::string member = path[0];
  for (size_t i = 1; i < depth; ++i) member.append(".").append(path[i]);
  IV_LOGW(kTag, "member \"%s\": a JSON value of kind %d read as %s; using the default", member.c_str(), kind, wanted);
}

// A number of any stored kind converted to R, each kind converted directly.
template <typename R>
R numberAs(const rapidjson::Value& value) {
  if (value.IsDouble()) return static_cast<R>(value.GetDouble());
  if (value.IsInt()) return static_cast<R>(value.GetInt());
  if (value.IsUint()) return static_cast<R>(value.GetUint());
  if (value.IsInt64()) return static_cast<R>(value.GetInt64());
  return static_cast<R>(value.GetUint64());
}

}  // namespace

template <>
int JsonSafeGetUtil<int>::readValue(const rapidjson::Value& value, const char* const* path, size_t depth) {
  if (value.IsInt()) return value.GetInt();
  warnWrongKind(value, "int", path, depth);
  return individualityGetNormalValue();
}
template <>
int JsonSafeGetUtil<int>::individualityGetNormalValue() {
  return 0;
}

template <>
long long JsonSafeGetUtil<long long>::readValue(const rapidjson::Value& value, const char* const* path,
                                                size_t depth) {
  if (value.IsInt64()) return static_cast<long long>(value.GetInt64());
  warnWrongKind(value, "long long", path, depth);
  return individualityGetNormalValue();
}
template <>
long long JsonSafeGetUtil<long long>::individualityGetNormalValue() {
  return 0;
}

template <>
bool JsonSafeGetUtil<bool>::readValue(const rapidjson::Value& value, const char* const* /*path*/,
                                      size_t /*depth*/) {
  return value.IsTrue();
}
template <>
bool JsonSafeGetUtil<bool>::individualityGetNormalValue() {
  return false;
}

template <>
std::string JsonSafeGetUtil<std::string>::readValue(const rapidjson::Value& value, const char* const* path,
                                                  size_t depth) {
  if (value.IsString()) return std::string(value.GetString(), value.GetStringLength());
  warnWrongKind(value, "string", path, depth);
  return individualityGetNormalValue();
}
template <>
std::string JsonSafeGetUtil<std::string>::individualityGetNormalValue() {
  return std::string();
}

template <>
float JsonSafeGetUtil<float>::readValue(const rapidjson::Value& value, const char* const* path, size_t depth) {
  if (value.IsNumber()) return numberAs<float>(value);
  warnWrongKind(value, "float", path, depth);
  return individualityGetNormalValue();
}
template <>
float JsonSafeGetUtil<float>::individualityGetNormalValue() {
  return 0.0f;
}

template <>
double JsonSafeGetUtil<double>::readValue(const rapidjson::Value& value, const char* const* path, size_t depth) {
  if (value.IsNumber()) return numberAs<double>(value);
  warnWrongKind(value, "double", path, depth);
  return individualityGetNormalValue();
}
template <>
double JsonSafeGetUtil<double>::individualityGetNormalValue() {
  return 0.0;
}
