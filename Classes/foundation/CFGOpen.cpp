#include "foundation/CFGOpen.h"

#include "foundation/CFGTableLoader.h"

std::vector<CFGOpen> CFGOpen::array;
bool CFGOpen::loaded = false;

void CFGOpen::load(bool force) {
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGOpen.data", true,
                           CFGTableLoader::keepNonZeroId<CFGOpen>);
}

void CFGOpen::readColumns(CSVRowCursor& cells) {
  cells >> id >> kind >> threshold >> name;
}

const CFGOpen* CFGOpen::getConfig(int id) {
  load(false);
  for (const CFGOpen& row : array) {
    if (row.id == id) return &row;
  }
  return nullptr;
}
