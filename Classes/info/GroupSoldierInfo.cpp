/*
 * Splits comma-separated unit lists into one vector per group number; a reply rebuilds the whole
 * map, while setGroup replaces a single entry.
 */
#include "info/GroupSoldierInfo.h"

#include <rapidjson/document.h>

#include <utility>

#include "foundation/JsonSafeGetUtil.h"
#include "foundation/StrUtils.h"

namespace {
constexpr const char* kSeparator = ",";
}

void GroupSoldierInfo::initInfo(const rapidjson::Value& groups) {
  groups_.clear();
  if (!groups.IsArray()) return;
  for (const rapidjson::Value& entry : groups.GetArray()) {
    const int32_t group = JsonSafeGetUtil<int>::get(entry, "T");
    groups_[group] = StrUtils::split(JsonSafeGetUtil<std::string>::get(entry, "UL"), kSeparator);
  }
}

// operator[] inserts a missing key, so this read can grow the map and cannot be const.
std::vector<std::string> GroupSoldierInfo::getGroupSoldierList(int32_t group) { return groups_[group]; }

void GroupSoldierInfo::setGroup(int32_t group, std::string list) {
  groups_[group] = StrUtils::split(list, kSeparator);
}
