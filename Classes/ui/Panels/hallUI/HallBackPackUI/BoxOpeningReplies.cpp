/*
 * Turns the text of three box replies into plain structs, or into the luck-draw store. Each reader
 * parses the text, steps down through the objects it needs and stops at the first one missing, so
 * the result shows how far the reply could be read. The two replies that carry rewards share one
 * list reader, told apart by member names.
 */
#include "ui/Panels/hallUI/HallBackPackUI/BoxOpeningReplies.h"

#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/TextBound.h"
#include "info/BattleLuckDrawInfo.h"

namespace boxreplies {

namespace {

// The entries of the array member `name` of `data`, item id from `idKey`
// and count from "N"; an absent member reads as 0.
Rewards rewardsOf(const rapidjson::Value& data, const char* name, const char* idKey) {
  Rewards rewards;
  const rapidjson::Value* list = jsonArrayMember(data, name);
  if (!list) return rewards;
  rewards.reserve(list->Size());
  for (const rapidjson::Value& entry : list->GetArray()) {
    rewards.push_back({JsonSafeGetUtil<int>::get(entry, idKey), JsonSafeGetUtil<int>::get(entry, "N")});
  }
  return rewards;
}

}  // namespace

bool readLuckBoxList(const std::string& text, BattleLuckDrawInfo& store) {
  rapidjson::Document document;
  if (!engine::JsonReader::parse(text, document)) return false;
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (!data) return false;
  const rapidjson::Value* list = jsonMember(*data, "L");
  // A default rapidjson value is null, so "data" without "L" still reaches initInfo, with a null
  // in place of the list, and counts as read.
  const rapidjson::Value none;
  store.initInfo(list ? *list : none);
  return true;
}

LuckDraw readLuckDraw(const std::string& text) {
  LuckDraw reply;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(text, document)) return reply;
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (!data) return reply;
  reply.hasData = true;
  // hasBoxId tells an "I" of 0 from a missing one. The count text is read only beside a box id,
  // the items below in both cases.
  if (jsonMember(*data, "I")) {
    reply.hasBoxId = true;
    reply.boxId = JsonSafeGetUtil<int>::get(*data, "I");
    reply.countText = BattleLuckDrawInfo::kCountTextBound.member(*data, "EN");
  }
  reply.items = rewardsOf(*data, "L", "I");
  return reply;
}

SupplyBox readSupplyBox(const std::string& text) {
  SupplyBox reply;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(text, document)) return reply;
  const rapidjson::Value* status = jsonObjectMember(document, "status");
  if (!status) return reply;
  // Set before "data" is looked at, so a reply with a status alone still delivers flag and
  // content.
  reply.hasStatus = true;
  reply.flag = JsonSafeGetUtil<int>::get(*status, "flag");
  reply.content = kStatusTextBound.member(*status, "content");
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (!data) return reply;
  reply.hasData = true;
  reply.rewards = rewardsOf(*data, "LS", "ID");
  return reply;
}

}  // namespace boxreplies
