/*
 * Loads the drawing table and finds a row from either side, by unit type or by drawing item; both
 * lookups scan in file order.
 */
#include "foundation/CFGUnitPack.h"

#include "foundation/CFGTableLoader.h"
#include "foundation/UnitTypeIds.h"

std::vector<CFGUnitPack> CFGUnitPack::array;
bool CFGUnitPack::loaded = false;

void CFGUnitPack::load(bool force) {
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGUnitPack.data", true,
                           CFGTableLoader::keepEveryRow<CFGUnitPack>);
}

void CFGUnitPack::readColumns(CSVRowCursor& cells) {
  // Each material takes three columns: text, id and count. Leaving out a text that is merely kept
  // would shift every later value into the wrong field.
  cells >> unitType >> packText >> drawingId >> drawingCount >> designTime >> designCoinType
       >> designCost >> material1Text >> material1Id >> material1Count >> material2Text
       >> material2Id >> material2Count >> material3Text >> material3Id >> material3Count
       >> material4Text >> material4Id >> material4Count >> packTab;
}

const CFGUnitPack* CFGUnitPack::getConfigByUnitType(int unitType) {
  load(false);
  for (const CFGUnitPack& row : array) {
    if (row.unitType == unitType) return &row;
  }
  return nullptr;
}

const CFGUnitPack* CFGUnitPack::getConfigByDrawingId(int drawingId) {
  load(false);
  for (const CFGUnitPack& row : array) {
    // Since no row is filtered out, one with drawing id 0 can be found too: asking for 0 returns
    // the first such row.
    if (row.drawingId == drawingId) return &row;
  }
  return nullptr;
}

int CFGUnitPack::getTab() const {
  switch (packTab) {
    case unittype::kBarrack: return 0;
    case unittype::kChariotFactory: return 1;
    case unittype::kAirCommand: return 2;
    default: return -1;
  }
}
