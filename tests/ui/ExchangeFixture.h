#pragma once
// Item and unit tables for the alliance exchange's tests. Soldier 21002
// (type 1) carries 40001, 40004 and 40006; 22002 (type 2) 40002 and 40005;
// 23002 (type 3) 40002 and 40003. Groups: 40001 {1}, 40002 {1, 2}, 40003 {2},
// 40004 {3}, 40005 {3}, 40006 none; 40007 has a group value of 2 and names
// units out of range; 30001 is no soldier item and names 21001. 41002 has
// unit type 1 by the formula but lies outside the soldiers' range; 22003 is
// named by no item.
#include <string>

#include "foundation/CFGItem.h"
#include "foundation/CFGUnit.h"
#include "info/ItemData.h"

namespace exchangefixture {

inline CFGItem item(int id, int kind, const std::string& units, int group1, int group2, int group3) {
  CFGItem row;
  row.id = id;
  row.itemText = "item " + std::to_string(id);
  row.kind = kind;
  row.unitTypes = units;
  row.exchangeGroup1 = group1;
  row.exchangeGroup2 = group2;
  row.exchangeGroup3 = group3;
  return row;
}

inline CFGUnit unit(int id) {
  CFGUnit row;
  row.id = id;
  return row;
}

inline ItemData own(int id, int count) {
  ItemData entry;
  entry.kind = ItemTypeItem;
  entry.id = id;
  entry.count = count;
  return entry;
}

inline void install() {
  CFGItem::array = {
      item(40001, 2, "21002", 1, 0, 0),       item(40002, 2, "22002,23002", 1, 1, 0),
      item(40003, 2, "23002", 0, 1, 0),       item(40004, 2, "21002", 0, 0, 1),
      item(40005, 2, "22002", 0, 0, 1),       item(40006, 2, "21002", 0, 0, 0),
      item(40007, 2, "41002,1101", 2, 0, 0),  item(30001, 3, "21001", 1, 0, 0),
  };
  CFGItem::loaded = true;
  CFGUnit::array = {unit(1101), unit(21001), unit(21002), unit(22002), unit(23002), unit(41002), unit(22003)};
  CFGUnit::loaded = true;
}

inline void remove() {
  CFGItem::array.clear();
  CFGItem::loaded = false;
  CFGUnit::array.clear();
  CFGUnit::loaded = false;
}

}  // namespace exchangefixture
