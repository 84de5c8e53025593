/*
 * Loads one row of battle constants on first use and hands out a reference to that shared copy.
 */
#include "foundation/CFGBattleOther.h"

#include "foundation/CFGTableLoader.h"

void CFGBattleOther::readColumns(CSVRowCursor& cells) {
  cells >> populationStart >> populationLimit >> floatValues >> intValues >> text10 >> value11;
}

CFGBattleOther CFGBattleOther::single;
bool CFGBattleOther::loaded = false;

void CFGBattleOther::load(bool force) {
  if (loaded && !force) return;
  CSVReader reader;
  // A failed read keeps the previous row and leaves the loaded flag alone, so a first load is
  // retried.
  if (!CFGTableLoader::readTable("csv/CFGBattleOther.data", true, reader)) return;
  single = CFGBattleOther();
  CSVRowCursor cells(reader, CFGTableLoader::kFirstDataRow);
  single.readColumns(cells);
  loaded = true;
}

const CFGBattleOther& CFGBattleOther::row() {
  load(false);
  return single;
}
