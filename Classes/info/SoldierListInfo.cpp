/*
 * Each call scans the whole unit table once and copies out the rows that pass both the id test and
 * the producer test; nothing is cached between calls.
 */
#include "info/SoldierListInfo.h"

namespace {

// Building ids have 1 as their ten-thousands digit.
bool isBuilding(int id) { return (id / 10000) % 10 == 1; }

bool isProducedBy(const CFGUnit& unit, UnitType type) {
  if (type != 0) return unit.buildingType == type;
  return unit.buildingType == unittype::kBarrack || unit.buildingType == unittype::kChariotFactory ||
         unit.buildingType == unittype::kAirCommand;
}

}  // namespace

std::vector<CFGUnit> SoldierListInfo::getSoldierList(UnitType type) const {
  std::vector<CFGUnit> units;
  for (const CFGUnit& unit : CFGUnit::rows()) {
    // Id 410023 gives 41, then digit 1, and is left out as a building; 420023 gives digit 2 and
    // goes on to the producer test.
    if (!isBuilding(unit.id) && isProducedBy(unit, type)) units.push_back(unit);
  }
  return units;
}
