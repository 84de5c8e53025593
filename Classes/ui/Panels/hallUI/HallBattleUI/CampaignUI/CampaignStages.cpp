/*
 * Builds stage lists from the static stage table, lays the player's progress over them and turns
 * reward JSON into typed lists. A progress request rebuilds the caller's list at once, so a screen
 * holds every stage at state 0 until the reply arrives; the reply's states are then written in
 * place into that same list. The reward readers work on the text alone and share nothing with the
 * rest.
 */
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignStages.h"

#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "foundation/CFGPve.h"
#include "foundation/JsonSafeGetUtil.h"
#include "network/Model.h"

namespace campaign {

namespace {

constexpr const char* kTag = "CampaignStages";

}  // namespace

std::vector<CampaignStageInfo> stagesOfTable(int chapter) {
  CFGPve::load(false);
  std::vector<CampaignStageInfo> stages;
  for (const CFGPve& row : CFGPve::array) {
    if (chapter != 0 && row.chapter != chapter) continue;
    CampaignStageInfo stage;
    stage.stageId = row.id;
    stage.nextStageId = row.nextStageId;
    stage.chapterId = row.chapter;
    stage.rewards = row.awards;
    stages.push_back(stage);
  }
  return stages;
}

bool readProgress(const std::string& reply, std::vector<CampaignStageInfo>& stages) {
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document) || !document.IsObject()) return false;
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (!data) return false;
  const rapidjson::Value* list = jsonArrayMember(*data, "L");
  // A reply with "data" but no "L" still counts as read: the states stay as they are and the
  // caller goes on to its redraw.
  if (!list) return true;
  for (const rapidjson::Value& entry : list->GetArray()) {
    if (!entry.IsObject()) continue;
    const int id = JsonSafeGetUtil<int>::get(entry, "Id");
    for (CampaignStageInfo& stage : stages) {
      if (stage.stageId != id) continue;
      stage.state = JsonSafeGetUtil<int>::get(entry, "S");
      break;
    }
  }
  return true;
}

void requestProgress(engine::Object* target, int chapter, std::vector<CampaignStageInfo>& stages,
                     std::function<void()> redraw) {
  stages = stagesOfTable(chapter);
  // The reply reaches the callback only while the target, and so `stages`, lives.
  std::vector<CampaignStageInfo>* kept = &stages;
  // The callback keeps a pointer to the vector object, not to its elements, so refilling the list
  // while a request is under way is harmless; moving the vector object itself is not.
  Model::RequestWithCallBack(
      target, kProgressRequest, "",
      [kept, redraw = std::move(redraw)](const std::string& reply) {
        if (readProgress(reply, *kept) && redraw) redraw();
      },
      static_cast<Model::Sync>(0));
}

std::vector<Reward> rewardsOf(const std::string& rewards) {
  std::vector<Reward> list;
  if (rewards.empty()) return list;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(rewards, document) || !document.IsArray()) {
    IV_LOGW(kTag, "the stage reward list is not a JSON array; no reward shown");
    return list;
  }
  for (const rapidjson::Value& entry : document.GetArray()) {
    if (!entry.IsObject() || !jsonMember(entry, "T")) continue;
    Reward reward;
    reward.type = JsonSafeGetUtil<int>::get(entry, "T");
    // Folding 4 into 51 here lets the unit filter test one value: types 4, 51 and 1 with ids 7, 9
    // and 3 give the units 7 and 9.
    if (reward.type == kOldUnitReward) reward.type = kUnitReward;
    reward.id = JsonSafeGetUtil<int>::get(entry, "ID");
    list.push_back(reward);
  }
  return list;
}

std::vector<int> unitRewardsOf(const std::string& rewards) {
  std::vector<int> units;
  for (const Reward& reward : rewardsOf(rewards)) {
    if (reward.type == kUnitReward) units.push_back(reward.id);
  }
  return units;
}

}  // namespace campaign

#include <cstdio>

#include "engine/textures/SpriteFrameCache.h"

namespace campaign {

// The pattern must hold a single int conversion, and a name is cut at 95 characters. A gap in the
// numbering ends the run: with sheets 0, 1 and 3 present, 3 is not loaded.
void loadNumberedSheets(const char* pattern) {
  for (int i = 0;; ++i) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, i);
    if (!engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(name)) return;
  }
}

}  // namespace campaign
