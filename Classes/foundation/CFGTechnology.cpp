/*
 * Loads the battle technologies, finds them by id and decides whether a player can research one.
 * The decision uses only the row, two callbacks and two amounts, so it holds no battle state.
 */
#include "foundation/CFGTechnology.h"

#include "foundation/CFGTableLoader.h"

std::vector<CFGTechnology> CFGTechnology::array;
bool CFGTechnology::loaded = false;

void CFGTechnology::load(bool force) {
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGTechnology.data", true,
                           CFGTableLoader::keepNonZeroId<CFGTechnology>);
}

void CFGTechnology::readColumns(CSVRowCursor& cells) {
  cells >> id >> name >> gold >> crystal >> researchTime >> buildingType >> needId >> needType
       >> displayOrder >> value9 >> value10;
}

const CFGTechnology* CFGTechnology::getConfig(int id) {
  load(false);
  for (const CFGTechnology& row : array) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

bool CFGTechnology::canResearch(const std::function<bool(int unitType)>& hasUnit,
                                const std::function<bool(int technologyId)>& hasTechnology, int playerGold,
                                int playerCrystal) const {
  if (buildingType != 0 && !hasUnit(buildingType)) return false;
  if (hasPrerequisite()) {
    // Only one callback is asked, because needType says what needId means: with needType 2 and
    // needId 30, hasTechnology(30) decides.
    const bool met = needType == 1 ? hasUnit(needId) : hasTechnology(needId);
    if (!met) return false;
  }
  // The player must cover both prices, not just one of them.
  return playerGold >= gold && playerCrystal >= crystal;
}
