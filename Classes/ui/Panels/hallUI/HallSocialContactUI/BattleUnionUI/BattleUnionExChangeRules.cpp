/*
 * Decides which soldier items two alliance members may swap, and turns that into menu entries,
 * request bodies and reply results. isConformRules is the base test over the item table;
 * conformingItems applies it to a list, and offeredMenuEntries spreads what is left over the
 * unit-type tabs. The functions keep no state of their own, so an answer depends on the arguments
 * and the config tables. On the reply side the error code is checked before the JSON is read.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionExChangeRules.h"

#include <cstdlib>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Common/component/TabTipSoldierMenu.h"
#include "foundation/CFGItem.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/JsonText.h"
#include "foundation/StrUtils.h"
#include "network/Model.h"

namespace exchangerules {

namespace {

constexpr int kRefused = 3;

// A missing member, a string or a number outside 32 bits all read as 0, so callers cannot tell
// those from a real 0.
int32_t intOr0(const rapidjson::Value* value) { return value && value->IsInt() ? value->GetInt() : 0; }

// The "data" object of a reply; null when the text is no object or "data" is none.
const rapidjson::Value* dataOf(const rapidjson::Document& document) {
  return document.IsObject() ? jsonObjectMember(document, "data") : nullptr;
}

}  // namespace

bool isItemSoldier(int32_t unitId) { return unitId >= kFirstSoldier && unitId <= kLastSoldier; }

// For 22005 the division gives 22 and the remainder 2. Ids from 20001 to 20999 give 0 and those
// from 24000 up give 4 to 9, so they pass isItemSoldier but land in no tab.
int32_t unitTypeOf(int32_t unitId) { return (unitId / 1000) % 20; }

bool isConformRules(int32_t a, int32_t b) {
  if (a == b) return false;
  const CFGItem* first = CFGItem::getConfig(a);
  const CFGItem* second = CFGItem::getConfig(b);
  if (!first || !second) return false;
  // One shared group is enough, and the match does not carry over: an item in groups 1 and 2
  // matches one in group 1 and one in group 2, while those two do not match each other.
  return (first->exchangeGroup1 == 1 && second->exchangeGroup1 == 1) ||
         (first->exchangeGroup2 == 1 && second->exchangeGroup2 == 1) ||
         (first->exchangeGroup3 == 1 && second->exchangeGroup3 == 1);
}

bool isUnitTypeAndItemIdConformRules(int32_t itemId, int32_t unitType) {
  const CFGItem* row = CFGItem::getConfig(itemId);
  if (!row) return false;
  for (const std::string& piece : StrUtils::split(row->unitTypes, ",")) {
    // Text that is no number gives 0 from atoi, which isItemSoldier then rejects.
    const int32_t unit = std::atoi(piece.c_str());
    if (isItemSoldier(unit) && unitTypeOf(unit) == unitType) return true;
  }
  return false;
}

std::vector<CFGUnit> getSoldierCfgWithType(int32_t unitType) {
  std::vector<CFGUnit> rows;
  for (const CFGUnit& unit : CFGUnit::rows()) {
    if (!isItemSoldier(unit.id) || unitTypeOf(unit.id) != unitType) continue;
    // The soldier menu's own list of a soldier's items: kind-2 rows naming the unit.
    if (!TabTipSoldierMenu::getSoldierItemBySoldierId(unit.id).empty()) rows.push_back(unit);
  }
  return rows;
}

std::vector<ItemData> conformingItems(const std::vector<ItemData>& items, int32_t wantedId) {
  std::vector<ItemData> conforming;
  if (wantedId == -1) return conforming;
  for (const ItemData& item : items) {
    if (isConformRules(item.id, wantedId)) conforming.push_back(item);
  }
  return conforming;
}

std::map<int32_t, std::vector<ItemData>> offeredMenuEntries(const std::vector<ItemData>& ownItems, int32_t wantedId) {
  std::map<int32_t, std::vector<ItemData>> tabs;
  const std::vector<ItemData> conforming = conformingItems(ownItems, wantedId);
  for (int32_t type = kFirstUnitType; type <= kLastUnitType; ++type) {
    // Indexing before the inner loop creates the key, so a type without items still has an empty
    // list for its tab.
    std::vector<ItemData>& entries = tabs[type];
    for (const ItemData& own : conforming) {
      if (!isUnitTypeAndItemIdConformRules(own.id, type)) continue;
      ItemData item;
      item.kind = ItemTypeItem;
      item.id = own.id;
      item.showName = true;
      item.showCount = true;
      item.count = own.count;
      item.useIcon = true;
      entries.push_back(item);
    }
  }
  return tabs;
}

std::string postBody(int32_t offeredId, int32_t wantedId) {
  return "{\"APIID\":" + std::to_string(offeredId) + ",\"ACIID\":" + std::to_string(wantedId) + "}";
}

std::string agreeBody(const std::string& tradeId) {
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  writer.StartObject();
  writer.Key("TID");
  writer.String(tradeId.c_str(), static_cast<rapidjson::SizeType>(tradeId.size()));
  writer.EndObject();
  return text.GetString();
}

std::optional<int32_t> readPostReply(const std::string& reply) {
  if (Model::isErrorHttpReturn(reply) != 0) return std::nullopt;
  rapidjson::Document document;
  readJsonText(reply, document, "BattleUnionExChange", "post reply");
  const rapidjson::Value* data = dataOf(document);
  if (!data) return std::nullopt;
  return intOr0(jsonMember(*data, "ET"));
}

bool isAgreeReplyGone(const std::string& reply) {
  // Any other code, success included, does not count as gone, whatever the data holds.
  if (Model::isErrorHttpReturn(reply) != kRefused) return false;
  rapidjson::Document document;
  readJsonText(reply, document, "BattleUnionExChange", "agree reply");
  const rapidjson::Value* data = dataOf(document);
  return data && intOr0(jsonMember(*data, "TID")) > 0;
}

}  // namespace exchangerules
