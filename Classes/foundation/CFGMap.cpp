#include "foundation/CFGMap.h"

#include <cstdlib>
#include <sstream>

#include "foundation/CFGTableLoader.h"

std::vector<CFGMap> CFGMap::array;
bool CFGMap::loaded = false;

void CFGMap::load(bool force) {
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGMap.data", true,
                           CFGTableLoader::keepNonZeroId<CFGMap>);
}

void CFGMap::readColumns(CSVRowCursor& cells) {
  cells >> id >> name >> value2 >> value3 >> values >> mapDataId >> text12 >> value13 >> text14;
}

const CFGMap* CFGMap::getConfig(int id) {
  load(false);
  for (const CFGMap& row : array) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

std::vector<int32_t> CFGMap::mapIdsOffering(int roomType) {
  load(false);
  std::vector<int32_t> ids;
  for (const CFGMap& row : array) {
    std::stringstream types(row.text12);
    std::string piece;
    while (std::getline(types, piece, ',')) {
      if (std::atoi(piece.c_str()) == roomType) {
        ids.push_back(row.id);
        break;
      }
    }
  }
  return ids;
}
