#include "foundation/CFGPlayerLevel.h"

#include "foundation/CFGTableLoader.h"

std::vector<CFGPlayerLevel> CFGPlayerLevel::array;
bool CFGPlayerLevel::loaded = false;

void CFGPlayerLevel::load(bool force) {
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGPlayerLevel.data", true,
                           CFGTableLoader::keepNonZeroId<CFGPlayerLevel>);
}

void CFGPlayerLevel::readColumns(CSVRowCursor& cells) {
  cells >> id >> exp;
}

const CFGPlayerLevel* CFGPlayerLevel::getConfig(int id) {
  load(false);
  for (const CFGPlayerLevel& row : array) {
    if (row.id == id) return &row;
  }
  return nullptr;
}
