#include "foundation/JsonSafeGetUtil.h"

#include "engine/base/Log.h"

namespace {

const char kTag[] = "JsonSafeGetUtil";

void warnWrongKind(const rapidjson::Value& value, const char* wanted) {
  IV_LOGW(kTag, "a JSON value of kind %d read as %s; using the default", static_cast<int>(value.GetType()), wanted);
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
int JsonSafeGetUtil<int>::individualityGetValue(const rapidjson::Value& value) {
  if (value.IsInt()) return value.GetInt();
  warnWrongKind(value, "int");
  return individualityGetNormalValue();
}
template <>
int JsonSafeGetUtil<int>::individualityGetNormalValue() {
  return 0;
}

template <>
long long JsonSafeGetUtil<long long>::individualityGetValue(const rapidjson::Value& value) {
  if (value.IsInt64()) return static_cast<long long>(value.GetInt64());
  warnWrongKind(value, "long long");
  return individualityGetNormalValue();
}
template <>
long long JsonSafeGetUtil<long long>::individualityGetNormalValue() {
  return 0;
}

template <>
bool JsonSafeGetUtil<bool>::individualityGetValue(const rapidjson::Value& value) {
  return value.IsTrue();
}
template <>
bool JsonSafeGetUtil<bool>::individualityGetNormalValue() {
  return false;
}

template <>
std::string JsonSafeGetUtil<std::string>::individualityGetValue(const rapidjson::Value& value) {
  if (value.IsString()) return std::string(value.GetString(), value.GetStringLength());
  warnWrongKind(value, "string");
  return individualityGetNormalValue();
}
template <>
std::string JsonSafeGetUtil<std::string>::individualityGetNormalValue() {
  return std::string();
}

template <>
float JsonSafeGetUtil<float>::individualityGetValue(const rapidjson::Value& value) {
  if (value.IsNumber()) return numberAs<float>(value);
  warnWrongKind(value, "float");
  return individualityGetNormalValue();
}
template <>
float JsonSafeGetUtil<float>::individualityGetNormalValue() {
  return 0.0f;
}

template <>
double JsonSafeGetUtil<double>::individualityGetValue(const rapidjson::Value& value) {
  if (value.IsNumber()) return numberAs<double>(value);
  warnWrongKind(value, "double");
  return individualityGetNormalValue();
}
template <>
double JsonSafeGetUtil<double>::individualityGetNormalValue() {
  return 0.0;
}
