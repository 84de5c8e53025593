#pragma once
// The order of unit types on the unit selection's cards, rows and icons:
// gold cost ascending, ties by category (the producing building) ascending.
// Used with stable sorts, so rows equal in both keys keep their order.
#include <algorithm>
#include <vector>

#include "foundation/CFGUnit.h"

namespace soldiersgroup {

inline bool unitBefore(const CFGUnit* a, const CFGUnit* b) {
  if (a->gold != b->gold) return a->gold < b->gold;
  return a->buildingType < b->buildingType;
}

// The rows of the ids above 0 that have one, in the unit order.
template <class Ids>
std::vector<const CFGUnit*> sortedRows(const Ids& ids) {
  std::vector<const CFGUnit*> rows;
  for (const auto id : ids) {
    if (id <= 0) continue;
    if (const CFGUnit* row = CFGUnit::getConfig(static_cast<int>(id))) rows.push_back(row);
  }
  std::stable_sort(rows.begin(), rows.end(), unitBefore);
  return rows;
}

}  // namespace soldiersgroup
