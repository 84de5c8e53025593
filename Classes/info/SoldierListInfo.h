#pragma once
// The configured units grouped by the building that produces them, for the
// soldier screens, from the unit table (CFGUnit).
//
// Lists are copies of the rows: a later call, and the hall's reload of the
// tables, leave an earlier list as it was. Callers that keep a unit across a
// reload keep its id and look the row up again. Main thread only.
#include <vector>

#include "foundation/CFGUnit.h"
#include "foundation/Singleton.h"
#include "foundation/UnitTypeIds.h"

class SoldierListInfo : public Singleton<SoldierListInfo> {
 public:
  SoldierListInfo() = default;
  virtual ~SoldierListInfo() = default;

  // In table order, the units (never the buildings, whose ten-thousands digit
  // is 1) produced by building `type`; for type 0 those of the barracks, the
  // chariot factory and the air command.
  std::vector<CFGUnit> getSoldierList(UnitType type) const;
};
