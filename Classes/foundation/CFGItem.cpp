#include "foundation/CFGItem.h"

#include "foundation/CFGTableLoader.h"

std::vector<CFGItem> CFGItem::array;
bool CFGItem::loaded = false;

void CFGItem::load(bool force) {
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGItem.data", true,
                           CFGTableLoader::keepEveryRow<CFGItem>);
}

void CFGItem::readColumns(CSVRowCursor& cells) {
  cells >> id >> itemText >> kind >> count >> value4 >> value5 >> buyDiamond >> buyCrystal
       >> buyGold >> sellCrystal >> sellGold >> value11 >> value12 >> value13 >> value14 >> text15
       >> tradeIntimacy >> unitTypes >> exchangeGroup1 >> exchangeGroup2
       >> exchangeGroup3 >> text21 >> text22;
}

CFGItem* CFGItem::getConfig(int id) {
  load(false);
  for (CFGItem& row : array) {
    if (row.id == id) return &row;
  }
  return nullptr;
}
