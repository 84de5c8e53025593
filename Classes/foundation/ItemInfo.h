#pragma once
// The display record of a reward or a displayed thing: its name, its icon and
// two colours, made from its kind and id. The sprite sheets the icon needs are
// loaded into the engine's sprite-frame cache first; a sheet that is missing
// leaves the cache without it and the record as it is.
#include <string>

#include "engine/base/Color3B.h"
#include "foundation/ItemTypes.h"

struct ItemInfo {
  std::string name;  // from the language pack; empty when the kind has none
  // A sprite-frame name, or a picture path under "iconRelated/" or "head_Related/".
  std::string icon;
  engine::Color3B lightColor{0, 0, 0};  // white for most kinds, a tint for currency icons
  engine::Color3B darkColor{0, 0, 0};   // black or the blue-black (3, 9, 20)
};

// `small` picks the small or plain icon where a kind has one; `big` the large
// item picture of currencies and items. An id of kind ItemTypeArmyRank is a
// points figure. A kind not listed gives an empty, black record.
ItemInfo getItemInfoByType(ItemType type, int id, bool small, bool big);
