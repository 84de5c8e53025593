/*
 * Turns reply texts and the chest row into plain structs and holds no state of its own. The two
 * reply readers share dataOf to reach the "data" object, while readChests parses a bare array. Bad
 * JSON is never reported as an error: it gives an empty result or false.
 */
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/DailyTaskUI/DailyTaskData.h"

#include <algorithm>

#include "engine/base/JsonReader.h"
#include "foundation/JsonSafeGetUtil.h"

namespace dailytaskdata {

namespace {

// The reply's "data" object; null when the reply is not JSON or has none.
const rapidjson::Value* dataOf(const std::string& reply, rapidjson::Document& document) {
  // The returned pointer points into the caller's document, so that document has to live as long
  // as the pointer is used.
  if (!engine::JsonReader::parse(reply, document, nullptr) || !document.IsObject()) return nullptr;
  auto data = document.FindMember("data");
  return data != document.MemberEnd() && data->value.IsObject() ? &data->value : nullptr;
}

}  // namespace

std::vector<DailyTaskInfo> readTasks(const rapidjson::Value& tasks) {
  std::vector<DailyTaskInfo> out;
  if (!tasks.IsArray()) return out;
  for (const rapidjson::Value& task : tasks.GetArray()) {
    DailyTaskInfo info;
    info.dailyId = static_cast<int16_t>(JsonSafeGetUtil<int>::get(task, "DId"));
    info.currentCount = JsonSafeGetUtil<int>::get(task, "NNM");
    info.state = static_cast<int16_t>(JsonSafeGetUtil<int>::get(task, "ST"));
    out.push_back(info);
  }
  return out;
}

ListReply readListReply(const std::string& reply) {
  ListReply out;
  rapidjson::Document document;
  const rapidjson::Value* data = dataOf(reply, document);
  if (!data) return out;
  out.hasData = true;
  auto tasks = data->FindMember("L");
  if (tasks != data->MemberEnd()) {
    // Set as soon as "L" exists, whatever its type: an "L" that is not an array gives hasTasks
    // with an empty task list.
    out.hasTasks = true;
    out.tasks = readTasks(tasks->value);
  }
  out.activity = JsonSafeGetUtil<int>::get(*data, "ACT");
  auto claimed = data->FindMember("GET");
  if (claimed != data->MemberEnd() && claimed->value.IsArray()) {
    for (const rapidjson::Value& threshold : claimed->value.GetArray()) {
      if (threshold.IsInt()) out.claimedChests.push_back(threshold.GetInt());
    }
  }
  return out;
}

bool readChestReply(const std::string& reply, std::vector<CommonAwardInfo>& rewards) {
  rapidjson::Document document;
  const rapidjson::Value* data = dataOf(reply, document);
  if (!data) return false;
  auto list = data->FindMember("R");
  // On either false return the caller's rewards are left untouched.
  if (list == data->MemberEnd()) return false;
  getCommonAwardInfoByJsonArray(list->value, rewards);
  return true;
}

std::vector<Chest> readChests(const std::string& value) {
  std::vector<Chest> chests;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(value, document, nullptr) || !document.IsArray()) return chests;
  for (const rapidjson::Value& chest : document.GetArray()) {
    const int32_t threshold = JsonSafeGetUtil<int>::get(chest, "Active");
    // A chest without "Active" reads as 0 too and is dropped here. One without "Reward" is kept,
    // with an empty reward list.
    if (threshold == 0) continue;
    std::vector<CommonAwardInfo> rewards;
    auto list = chest.FindMember("Reward");
    if (list != chest.MemberEnd()) getCommonAwardInfoByJsonArray(list->value, rewards);
    chests.emplace_back(threshold, std::move(rewards));
  }
  // Thresholds 60, 20, 20 become 20, 20, 60, with the two 20s in the order they were read.
  std::stable_sort(chests.begin(), chests.end(), [](const Chest& a, const Chest& b) { return a.first < b.first; });
  return chests;
}

float chestX(int32_t threshold, int32_t maxActivity, float width) {
  // Avoids dividing by zero. Otherwise the place is proportional: threshold 50 of 100 on a width
  // of 400 gives 200. Nothing is clamped, so 120 of 100 gives 480, past the end.
  if (maxActivity == 0) return width;
  return static_cast<float>(threshold) / static_cast<float>(maxActivity) * width;
}

}  // namespace dailytaskdata
