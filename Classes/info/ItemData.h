#pragma once
// What an item icon cell shows of one item, reward, soldier, head or frame:
// its kind and id, whether the name and the count are shown, a text, the
// count, whether the cell takes touches, whether it is greyed, and the switch
// that picks the small icon of a soldier (kind 51). Passed by value; the
// fields stand in this order so a record can be written as one list,
// `ItemData{ItemTypeItem, id, false, true, "", count}`.
#include <string>

#include "foundation/CommonAwardInfo.h"
#include "foundation/ItemTypes.h"

struct ItemData {
  ItemType kind = static_cast<ItemType>(0);  // no kind: the cell keeps its layout picture
  int id = 0;
  bool showName = false;
  bool showCount = true;
  std::string text{};
  int count = 0;
  bool touchEnabled = false;
  bool greyed = false;
  // The first flag of getItemInfoByType for a soldier (kind 51).
  bool useIcon = false;
};

// A reward's icon: its kind, id and count, the count shown and the name not.
inline ItemData itemDataOfAward(const CommonAwardInfo& award) {
  ItemData item;
  item.kind = static_cast<ItemType>(award.type);
  item.id = award.id;
  item.count = award.num;
  item.showName = false;
  item.showCount = true;
  return item;
}
