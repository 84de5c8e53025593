#pragma once
// The kinds of rewards and displayed things, and the currencies, as the
// servers and the tables number them.
#include <cstdint>

enum ItemType : int32_t {
  ItemTypeCoin = 1,
  ItemTypeItem = 2,
  ItemTypeActivity = 6,
  ItemTypeExp = 7,
  ItemTypeHead = 8,
  ItemTypeHeadWindow = 9,
  ItemTypeTitle = 10,
  ItemTypeTeamLogo = 50,
  ItemTypeSoldier = 51,
  ItemTypeArmyRank = 100,
};

// The id of an ItemTypeCoin reward.
enum CoinType : int32_t {
  CoinTypeNone = 0,
  CoinTypeDiamond = 1,
  CoinTypeCrystal = 2,
  CoinTypeGold = 3,
};
