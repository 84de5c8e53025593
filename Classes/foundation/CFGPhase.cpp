#include "foundation/CFGPhase.h"

#include <algorithm>

#include "foundation/CFGTableLoader.h"

std::vector<CFGPhase> CFGPhase::array;
bool CFGPhase::loaded = false;

namespace {
std::vector<CFGPhase> rowsByLevel;
}  // namespace

void CFGPhase::load(bool force) {
  if (loaded && !force) return;
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGPhase.data", true,
                           CFGTableLoader::keepNonZeroId<CFGPhase>);
  // Also after a load that found no file: the table is then empty, or as it was.
  rowsByLevel = array;
  std::stable_sort(rowsByLevel.begin(), rowsByLevel.end(),
                   [](const CFGPhase& a, const CFGPhase& b) { return a.id > b.id; });
}

const std::vector<CFGPhase>& CFGPhase::byLevelDescending() { return rowsByLevel; }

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
