#include "foundation/CFGPve.h"

#include "foundation/CFGTableLoader.h"

std::vector<CFGPve> CFGPve::array;
bool CFGPve::loaded = false;

void CFGPve::load(bool force) {
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGPve.data", true,
                           CFGTableLoader::keepNonZeroId<CFGPve>);
}

void CFGPve::readColumns(CSVRowCursor& cells) {
  cells >> id >> chapter >> value2 >> unitTypes >> winType >> text5 >> loseType >> guideMode >> values >> nextStageId >> mapId >> guideId1
        >> guideId2 >> moreValues >> shortValues >> awards;
}

const CFGPve* CFGPve::getConfig(int id) {
  load(false);
  for (const CFGPve& row : array) {
    if (row.id == id) return &row;
  }
  return nullptr;
}
