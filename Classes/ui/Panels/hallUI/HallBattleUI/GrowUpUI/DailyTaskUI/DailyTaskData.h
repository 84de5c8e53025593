#pragma once
// What the daily-task page reads from outside: the "11001" reply (tasks,
// activity points, claimed chests), the "11003" reply (a chest's rewards) and
// the chests of the public row "ActiveReward", and where a chest stands on
// the bar. Kept apart from the screens so that each reader can be fed any text.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "foundation/CommonAwardInfo.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/DailyTaskUI/DailyTaskTableViewCell.h"

namespace dailytaskdata {

using DailyTaskInfo = DailyTaskTableViewCell::DailyTaskInfo;
using Chest = std::pair<int32_t, std::vector<CommonAwardInfo>>;

constexpr const char* kChestRow = "ActiveReward";

struct ListReply {
  bool hasData = false;   // "data" is an object
  bool hasTasks = false;  // it has "L"
  std::vector<DailyTaskInfo> tasks;
  int32_t activity = 0;   // "ACT", 0 when absent
  std::vector<int32_t> claimedChests;  // the integers of "GET"
};

// The tasks of an "L" array, in its order ("DId", "NNM", "ST"; 0 when absent).
std::vector<DailyTaskInfo> readTasks(const rapidjson::Value& tasks);
ListReply readListReply(const std::string& reply);
// The rewards of a chest claim's "R"; false when the reply has none.
bool readChestReply(const std::string& reply, std::vector<CommonAwardInfo>& rewards);
// The chests of the "ActiveReward" value: elements with a non-zero "Active",
// in ascending threshold (equal ones in their order).
std::vector<Chest> readChests(const std::string& value);
// A chest's place on a bar of `width` whose end stands for `maxActivity`
// points; with no activity to reach at all every chest stands at the end.
float chestX(int32_t threshold, int32_t maxActivity, float width);

}  // namespace dailytaskdata
