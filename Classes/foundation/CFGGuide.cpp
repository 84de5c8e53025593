#include "foundation/CFGGuide.h"

#include "foundation/CFGTableLoader.h"

std::vector<CFGGuide> CFGGuide::array;
bool CFGGuide::loaded = false;

void CFGGuide::load(bool force) {
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGGuide.csv", false,
                           CFGTableLoader::keepNonZeroId<CFGGuide>);
}

void CFGGuide::readColumns(CSVRowCursor& cells) {
  cells >> id >> text >> nextId >> param3 >> param4 >> param5 >> param6 >> param7 >> param8
       >> param9 >> text10 >> param11 >> param12 >> param13 >> param14 >> text15 >> text16
       >> param17;
}

const CFGGuide* CFGGuide::getConfig(int id) {
  load(false);
  for (const CFGGuide& row : array) {
    if (row.id == id) return &row;
  }
  return nullptr;
}
