/*
 * Gives each supported type its own reader and default. A reader checks the stored kind first; on
 * a mismatch it goes through warnWrongKind and returns the default, except that bool never warns.
 * warnWrongKind asks JsonReadScope::firstWarning whether to log now or only count, and the
 * outermost scope on the thread reports the counts when it closes. Absent members take the default
 * without reaching a reader, so they log nothing.
 */
#include "foundation/JsonSafeGetUtil.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"

namespace {

const char kTag[] = "JsonSafeGetUtil";

// The outermost scope alive on this thread, not owned, or null when none is open. Nested scopes
// never replace it.
thread_local JsonReadScope* t_openScope = nullptr;

// A warning per wrong kind, naming the member path ("data.port") when the
// value was read as a member; within an open scope, once per path.
void warnWrongKind(const rapidjson::Value& value, const char* wanted, const char* const* path, size_t depth) {
  // The path {"data", "port"} becomes "data.port". With depth 0 the name stays empty, so all
  // nameless values in a scope share one count.
  std::string member;
  if (depth > 0) member = path[0];
  for (size_t i = 1; i < depth; ++i) member.append(".").append(path[i]);
  // Call this once per wrong value, since the call itself does the counting.
  if (!JsonReadScope::firstWarning(member)) return;
  const int kind = static_cast<int>(value.GetType());
  if (depth == 0) {
    IV_LOGW(kTag, "a JSON value of kind %d read as %s; using the default", kind, wanted);
    return;
  }
  IV_LOGW(kTag, "member \"%s\": a JSON value of kind %d read as %s; using the default", member.c_str(), kind, wanted);
}

// A number of any stored kind converted to R, each kind converted directly.
template <typename R>
R numberAs(const rapidjson::Value& value) {
  // The last return relies on the caller having checked IsNumber: what is left by then is an
  // unsigned value too large for a signed 64-bit integer.
  if (value.IsDouble()) return static_cast<R>(value.GetDouble());
  if (value.IsInt()) return static_cast<R>(value.GetInt());
  if (value.IsUint()) return static_cast<R>(value.GetUint());
  if (value.IsInt64()) return static_cast<R>(value.GetInt64());
  return static_cast<R>(value.GetUint64());
}

}  // namespace

JsonReadScope::JsonReadScope(std::string source) : source_(std::move(source)), outer_(t_openScope) {
  // Only the outermost scope registers itself. An inner one collects nothing, and its destructor
  // returns at once.
  if (outer_ == nullptr) t_openScope = this;
}

// Only the pointer `link` is kept, so its text must outlive the scope.
JsonReadScope::JsonReadScope(const char* link, int messageId)
    : link_(link), messageId_(messageId), outer_(t_openScope) {
  if (outer_ == nullptr) t_openScope = this;
}

JsonReadScope::~JsonReadScope() {
  if (outer_ != nullptr) return;
  // Cleared so that later reads on this thread do not reach a destroyed scope.
  t_openScope = nullptr;
  for (const auto& repeated : repeats_) {
    // Zero means the single wrong value was already logged. Three wrong values at "data.port" give
    // one immediate warning and a count of 2 here.
    if (repeated.second == 0) continue;
    const char* member = repeated.first.empty() ? "(a value without a member name)" : repeated.first.c_str();
    if (link_ != nullptr) {
      IV_LOGW(kTag, "%s message %d: %u more values of the wrong kind in \"%s\", each read as the default", link_,
              messageId_, repeated.second, member);
    } else {
      IV_LOGW(kTag, "%s: %u more values of the wrong kind in \"%s\", each read as the default", source_.c_str(),
              repeated.second, member);
    }
  }
}

bool JsonReadScope::firstWarning(const std::string& member) {
  JsonReadScope* const scope = t_openScope;
  if (scope == nullptr) return true;
  const auto found = scope->repeats_.find(member);
  if (found == scope->repeats_.end()) {
    scope->repeats_.emplace(member, 0u);
    return true;
  }
  ++found->second;
  return false;
}

template <>
int JsonSafeGetUtil<int>::readValue(const rapidjson::Value& value, const char* const* path, size_t depth) {
  // Accepts only integers that fit in an int: 1.5, "7" and 3000000000 each warn and read as 0.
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
  // Smaller integers pass this test too; 1.5 or 10000000000000000000 does not fit and reads as 0.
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
  // The number 1, the string "true" and null all read as false, without a warning.
  return value.IsTrue();
}
template <>
bool JsonSafeGetUtil<bool>::individualityGetNormalValue() {
  return false;
}

namespace {

std::string_view stringViewOrWarn(const rapidjson::Value& value, const char* const* path, size_t depth) {
  if (value.IsString()) return jsonStringView(value);
  warnWrongKind(value, "string", path, depth);
  return {};
}

}  // namespace

std::string_view jsonStringViewAt(const rapidjson::Value& object, const char* const* path, size_t depth) {
  const rapidjson::Value* value = jsonMemberAt(object, path, depth);
  return value != nullptr ? stringViewOrWarn(*value, path, depth) : std::string_view();
}

template <>
std::string JsonSafeGetUtil<std::string>::readValue(const rapidjson::Value& value, const char* const* path,
                                                  size_t depth) {
  // Copies the bytes, so the result stays valid after the document is gone, unlike the view from
  // jsonStringViewAt.
  return std::string(stringViewOrWarn(value, path, depth));
}
template <>
std::string JsonSafeGetUtil<std::string>::individualityGetNormalValue() {
  return std::string();
}

template <>
float JsonSafeGetUtil<float>::readValue(const rapidjson::Value& value, const char* const* path, size_t depth) {
  // Integers are accepted but may round: 16777217 reads as 16777216 in a float.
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
