#pragma once
// The items friends may give each other, grouped by the unit type they serve,
// for the trade screens' filter: one entry per unit type with the unit's name
// and its tradeable items. Built from the item and unit tables on first use
// and kept until the singleton clear list runs (so a change of language or
// tables shows after it). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Singleton.h"

class SocialFriendInfo : public Singleton<SocialFriendInfo> {
 public:
  struct FriendFilterItemInfo {
    int32_t unitType = 0;
    std::string name;  // the unit's name in the current language
    std::vector<int32_t> items;  // item ids in item-table order
  };

  // Tradeable items are of this kind with an id above kLastUntradeableId.
  static constexpr int32_t kTradeableKind = 2;
  static constexpr int32_t kLastUntradeableId = 39999;

  SocialFriendInfo() = default;
  virtual ~SocialFriendInfo() = default;

  // Whether the item table's first row of `itemId` is a tradeable item.
  bool isCanTradeItem(int32_t itemId) const;
  // False without an entry for the unit type; otherwise true, after adding
  // `itemId` to it when it is above 0.
  bool checkHasItemId(int32_t unitType, int32_t itemId);
  // A copy of the filter, built first while it is empty (so a filter without
  // entries is looked for again on every call).
  std::vector<FriendFilterItemInfo> getFriendFilterList();

 private:
  void buildFilter();

  std::vector<FriendFilterItemInfo> filter_;
};
