/*
 * Keeps the rows with a nonzero id from an enciphered table in a static vector, which stays empty
 * until load finds the file.
 */
#include "foundation/CFGSkillDevelop.h"

#include "foundation/CFGTableLoader.h"

std::vector<CFGSkillDevelop> CFGSkillDevelop::array;
bool CFGSkillDevelop::loaded = false;

void CFGSkillDevelop::load(bool force) {
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGSkillDevelop.data", true,
                           CFGTableLoader::keepNonZeroId<CFGSkillDevelop>);
}

void CFGSkillDevelop::readColumns(CSVRowCursor& cells) {
  cells >> id >> name >> gold >> crystal >> researchTime;
}
