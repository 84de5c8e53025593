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

const CFGPublic* CFGPublic::getConfig(const std::string& name) {
  load(false);
  for (const CFGPublic& row : array) {
    if (row.name == name) return &row;
  }
  return nullptr;
}
