/*
 * Finds achievement rows by id and level with a linear scan over the loaded table, and parses a
 * row's reward text afresh on each request.
 */
#include "foundation/CFGAchieve.h"

#include "foundation/CSVRowCursor.h"

const CFGAchieve* CFGAchieve::getConfig(int id, int level) {
  load(false);
  for (const CFGAchieve& row : array) {
    if (row.id == id && row.level == level) return &row;
  }
  return nullptr;
}

std::vector<CommonAwardInfo> CFGAchieve::getAwards() const {
  std::vector<CommonAwardInfo> awards;
  getCommonAwardInfoByJson(rewards, awards);
  return awards;
}

void CFGAchieve::readColumns(CSVRowCursor& cells) {
  cells >> id >> level >> value2 >> text3 >> progressKind >> target >> jumpId >> text7 >> rewards;
}
