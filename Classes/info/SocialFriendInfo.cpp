/*
 * Builds, on first request, a list that groups tradeable items by the unit types they belong to,
 * and hands out copies of it.
 */
#include "info/SocialFriendInfo.h"

#include <cstdlib>
#include <string>

#include "foundation/CFGItem.h"
#include "foundation/CFGUnit.h"
#include "foundation/LanguageManager.h"
#include "foundation/StrUtils.h"

bool SocialFriendInfo::isCanTradeItem(int32_t itemId) const {
  const CFGItem* row = CFGItem::getConfig(itemId);
  return row != nullptr && row->kind == kTradeableKind && row->id > kLastUntradeableId;
}

// Despite its name this also adds: a positive item id is appended to the unit type's entry, while
// 0 or less only asks whether the entry exists.
bool SocialFriendInfo::checkHasItemId(int32_t unitType, int32_t itemId) {
  for (FriendFilterItemInfo& entry : filter_) {
    if (entry.unitType != unitType) continue;
    if (itemId > 0) entry.items.push_back(itemId);
    return true;
  }
  return false;
}

std::vector<SocialFriendInfo::FriendFilterItemInfo> SocialFriendInfo::getFriendFilterList() {
  if (filter_.empty()) buildFilter();
  return filter_;
}

void SocialFriendInfo::buildFilter() {
  CFGItem::load(false);
  // The walk goes over a copy of the rows, untouched by the lookups inside it.
  const std::vector<CFGItem> items = CFGItem::array;
  const LanguageManager& language = *LanguageManager::instance(true);
  for (const CFGItem& item : items) {
    if (!isCanTradeItem(item.id)) continue;
    for (const std::string& piece : StrUtils::split(item.unitTypes, ",")) {
      const int32_t unitType = std::atoi(piece.c_str());
      // An existing entry takes the item here, so the unit lookup and the new entry are needed
      // only for a type's first item; types without a unit row get no entry.
      if (checkHasItemId(unitType, item.id)) continue;
      if (CFGUnit::getConfig(unitType) == nullptr) continue;
      filter_.push_back({unitType, language.getSoldiersLanguageByUnitType(unitType), {item.id}});
    }
  }
}
