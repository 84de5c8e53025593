/*
 * Loads skill costs and effects by level from an enciphered table and finds a row by linear scan.
 */
#include "foundation/CFGSkillUpgrade.h"

#include "foundation/CFGTableLoader.h"

std::vector<CFGSkillUpgrade> CFGSkillUpgrade::array;
bool CFGSkillUpgrade::loaded = false;

void CFGSkillUpgrade::load(bool force) {
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGSkillUpgrade.data", true,
                           CFGTableLoader::keepEveryRow<CFGSkillUpgrade>);
}

void CFGSkillUpgrade::readColumns(CSVRowCursor& cells) {
  cells >> id >> name >> level >> effectKind >> gold >> crystal >> upgradeTime >> text7 >> effectValue;
}

const CFGSkillUpgrade* CFGSkillUpgrade::getConfig(int id, short level) {
  load(false);
  // File order settles duplicates: a forced load appends its copy behind the first, so the scan
  // stops at the earlier row.
  for (const CFGSkillUpgrade& row : array) {
    if (row.id == id && row.level == level) return &row;
  }
  return nullptr;
}
