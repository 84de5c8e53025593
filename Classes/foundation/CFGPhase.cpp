#include "foundation/CFGPhase.h"

#include "foundation/CFGTableLoader.h"

std::vector<CFGPhase> CFGPhase::array;
bool CFGPhase::loaded = false;

void CFGPhase::load(bool force) {
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGPhase.data", true,
                           CFGTableLoader::keepNonZeroId<CFGPhase>);
}

void CFGPhase::readColumns(CSVRowCursor& cells) {
  cells >> id >> beginPoints >> upgradePoints >> name >> value4 >> rewards;
}

const CFGPhase* CFGPhase::getConfig(int id) {
  load(false);
  for (const CFGPhase& row : array) {
    if (row.id == id) return &row;
  }
  return nullptr;
}
