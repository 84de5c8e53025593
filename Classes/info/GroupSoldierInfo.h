#pragma once
// The player's unit groups: for each group number the unit identifiers of the
// group, in their listed order. Like the other hall stores it is emptied by
// the singleton clear list (callers ask for it with instance(true)).
// Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "foundation/Singleton.h"

class GroupSoldierInfo : public Singleton<GroupSoldierInfo> {
 public:
  GroupSoldierInfo() = default;
  virtual ~GroupSoldierInfo() = default;

  // Replaces every group from an array of {"T": group number, "UL": the
  // comma-separated unit identifiers}; a later entry of the same number wins.
  // Anything but an array leaves no groups.
  void initInfo(const rapidjson::Value& groups);
  // A copy of the group's list; a group never seen is created empty.
  std::vector<std::string> getGroupSoldierList(int32_t group);
  // The group's list becomes the comma-split of `list` ("" gives an empty list).
  void setGroup(int32_t group, std::string list);

 private:
  std::map<int32_t, std::vector<std::string>> groups_;
};
