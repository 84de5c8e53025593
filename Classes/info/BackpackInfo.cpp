/*
 * Answers the backpack's questions from two sources: id lists taken from server replies and the
 * rows of the item and unit-pack tables. Materials are id lists per type whose counts sit in the
 * shared item rows, so a count changed here is seen wherever that row is read. Units and drawings
 * are matched against a private copy of the pack table, taken in the constructor. The drawing tabs
 * build on each other: what a tab offers depends on the owned units and drawings, and the opening
 * tab depends on what is offered.
 */
#include "info/BackpackInfo.h"

#include <algorithm>
#include <cstdint>

#include <rapidjson/document.h>

#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"

namespace {

bool contains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The integers of the member's array, in order; anything else in it is skipped.
std::vector<int32_t> integersOf(const rapidjson::Value& data, const char* member) {
  std::vector<int32_t> values;
  // FindMember may be called only on an object, so other kinds leave here with an empty list.
  if (!data.IsObject()) return values;
  const auto found = data.FindMember(member);
  if (found == data.MemberEnd() || !found->value.IsArray()) return values;
  for (const rapidjson::Value& element : found->value.GetArray()) {
    // A fraction or a number outside the 32-bit range fails this test and is skipped too.
    if (element.IsInt()) values.push_back(element.GetInt());
  }
  return values;
}

}  // namespace

BackpackInfo::BackpackInfo() { GetAllSoldierType(); }

BackpackInfo::~BackpackInfo() = default;

void BackpackInfo::GetAllSoldierType() {
  CFGUnitPack::load(false);
  packs_ = CFGUnitPack::array;
}

void BackpackInfo::setMyMaterialinfo(int type, const rapidjson::Value& data) {
  // The rows must be loaded first, because the reply's counts are written into them.
  CFGItem::load(false);
  std::vector<int32_t> itemIds;
  if (data.IsObject()) {
    const auto list = data.FindMember("L");
    if (list != data.MemberEnd() && list->value.IsArray()) {
      for (const rapidjson::Value& entry : list->value.GetArray()) {
        CFGItem* row = CFGItem::getConfig(JsonSafeGetUtil<int>::get(entry, "ID"));
        if (row == nullptr) continue;
        // The count belongs to the row, not to the list entry: an id sent twice is listed twice,
        // but both entries show the last count.
        row->count = JsonSafeGetUtil<int>::get(entry, "N");
        itemIds.push_back(row->id);
      }
    }
  }
  // Stored even when the reply had no usable list, which empties the type. The key is narrowed to
  // 16 bits here as in the lookups, so they all reach the same list.
  materials_[static_cast<int16_t>(type)] = std::move(itemIds);
}

void BackpackInfo::updateMateriainfoByIdAndType(int itemId, int type, int16_t used) {
  const auto list = materials_.find(static_cast<int16_t>(type));
  if (list == materials_.end()) return;
  std::vector<int32_t>& itemIds = list->second;
  const auto held = std::find(itemIds.begin(), itemIds.end(), itemId);
  if (held == itemIds.end()) return;
  CFGItem* row = CFGItem::getConfig(itemId);
  if (row == nullptr) return;
  // Saturating: counts come from the server and must not overflow.
  const long long left = static_cast<long long>(row->count) - used;
  row->count = static_cast<int>(std::clamp<long long>(left, INT32_MIN, INT32_MAX));
  // With 5 held, using 3 leaves 2 and the id stays; using 5 leaves 0 and the id goes. The row
  // itself keeps its lowered count.
  if (row->count > 0) return;
  itemIds.erase(held);
}

std::vector<CFGItem> BackpackInfo::getMyMaterialinfoByType(int type) {
  std::vector<CFGItem> rows;
  for (const int32_t itemId : materials_[static_cast<int16_t>(type)]) {
    if (const CFGItem* row = CFGItem::getConfig(itemId)) rows.push_back(*row);
  }
  return rows;
}

// A result of 0 can mean the first place or no match, so callers that care must check the list
// themselves.
int BackpackInfo::getIndexByIdAndType(int itemId, int type) const {
  const auto list = materials_.find(static_cast<int16_t>(type));
  if (list == materials_.end()) return 0;
  const auto held = std::find(list->second.begin(), list->second.end(), itemId);
  return held == list->second.end() ? 0 : static_cast<int>(held - list->second.begin());
}

void BackpackInfo::setDrawinginfo(const rapidjson::Value& data) {
  // Each reply replaces both lists whole: a reply without one of them empties it, and drawings
  // added by addHaveDrawing last only if the reply names them.
  ownedUnits_ = integersOf(data, "U");
  ownedDrawings_ = integersOf(data, "D");
  designDrawingId_ = JsonSafeGetUtil<int>::get(data, "I");
  designTimeLeft_ = JsonSafeGetUtil<int>::get(data, "T");
}

bool BackpackInfo::isHaveSoldier(int unitType) const { return contains(ownedUnits_, unitType); }

bool BackpackInfo::isHaveDrawing(int unitType) const {
  for (const CFGUnitPack& pack : packs_) {
    // Owned drawings are stored by drawing id, not by unit, so the packs translate. Several packs
    // may share a unit, and one owned drawing among them is enough.
    if (pack.unitType == unitType && contains(ownedDrawings_, pack.drawingId)) return true;
  }
  return false;
}

void BackpackInfo::addHaveDrawing(int drawingId) {
  if (drawingId == 0 || contains(ownedDrawings_, drawingId)) return;
  ownedDrawings_.push_back(drawingId);
}

std::vector<CFGUnitPack> BackpackInfo::GetSoldierByType(int tab) const {
  std::vector<CFGUnitPack> offered;
  if (tab < 0 || tab >= kTabCount) return offered;
  for (const CFGUnitPack& pack : packs_) {
    if (pack.getTab() == tab && !isHaveSoldier(pack.unitType) && !isHaveDrawing(pack.unitType)) {
      offered.push_back(pack);
    }
  }
  return offered;
}

int16_t BackpackInfo::gotowhichTab(int16_t tab) const {
  // A running design wins even when its tab offers nothing; if no pack has its drawing, the answer
  // is tab 0.
  if (designDrawingId_ > 0) return getTabIndexBy(designDrawingId_);
  if (!GetSoldierByType(tab).empty()) return tab;
  for (int16_t other = 0; other < kTabCount; ++other) {
    if (!GetSoldierByType(other).empty()) return other;
  }
  return 0;
}

int16_t BackpackInfo::getTabIndexBy(int drawingId) const {
  const CFGUnitPack* pack = GetCfgByDrawingId(drawingId);
  return pack != nullptr && pack->getTab() > 0 ? static_cast<int16_t>(pack->getTab()) : 0;
}

int16_t BackpackInfo::getListIndexBy(int drawingId, std::vector<CFGUnitPack> list) const {
  for (size_t index = 0; index < list.size(); ++index) {
    if (list[index].drawingId == drawingId) return static_cast<int16_t>(index);
  }
  return 0;
}

const CFGUnitPack* BackpackInfo::GetCfgByDrawingId(int drawingId) const {
  for (const CFGUnitPack& pack : packs_) {
    if (pack.drawingId == drawingId) return &pack;
  }
  return nullptr;
}

int BackpackInfo::getItemTypeByItemid(int itemId) const {
  const CFGItem* row = CFGItem::getConfig(itemId);
  // Kind 1 gives 0, the same answer as for an unknown item.
  return row != nullptr ? row->kind - 1 : 0;
}

CoinPrice BackpackInfo::getBuyCoinType(int itemId) const {
  const CFGItem* row = CFGItem::getConfig(itemId);
  if (row == nullptr) return CoinPrice();
  // The order of the tests decides: an item priced at 5 diamonds and 300 gold costs 5 diamonds,
  // and the gold price is not reported.
  if (row->buyDiamond > 0) return {CoinTypeDiamond, row->buyDiamond};
  if (row->buyCrystal > 0) return {CoinTypeCrystal, row->buyCrystal};
  if (row->buyGold > 0) return {CoinTypeGold, row->buyGold};
  return CoinPrice();
}

CoinPrice BackpackInfo::getSellCoinType(int itemId) const {
  const CFGItem* row = CFGItem::getConfig(itemId);
  if (row == nullptr) return CoinPrice();
  if (row->sellCrystal > 0) return {CoinTypeCrystal, row->sellCrystal};
  if (row->sellGold > 0) return {CoinTypeGold, row->sellGold};
  return CoinPrice();
}

std::string BackpackInfo::getUsedSoldierName(int itemId) const {
  return LanguageManager::instance(true)->getUsedSoldierName(itemId, packs_);
}
