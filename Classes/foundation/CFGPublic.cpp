#include "foundation/CFGPublic.h"

#include "foundation/CFGTableLoader.h"

std::vector<CFGPublic> CFGPublic::array;
bool CFGPublic::loaded = false;

void CFGPublic::load(bool force) {
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGPublic.data", true,
                           [](const CFGPublic& row) { return !row.name.empty(); });
}

void CFGPublic::readColumns(CSVRowCursor& cells) {
  cells >> name >> value >> text2;
}
