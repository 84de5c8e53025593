#include "foundation/CFGRobotCombination.h"

#include "foundation/CFGTableLoader.h"

std::vector<CFGRobotCombination> CFGRobotCombination::array;
bool CFGRobotCombination::loaded = false;

void CFGRobotCombination::load(bool force) {
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGRobotCombination.data", true,
                           CFGTableLoader::keepNonZeroId<CFGRobotCombination>);
}

void CFGRobotCombination::readColumns(CSVRowCursor& cells) {
  cells >> id >> slotTypes >> slotCounts >> enemyHas >> enemyLacks >> armySize >> name;
}

namespace {

// Grade of a row, 0 best; -1 when it takes no part.
int gradeOf(int present, int absent) {
  if (present == 3) return absent == 3 ? 0 : absent == 2 ? 1 : absent == 1 ? 2 : -1;
  if (present == 2) return absent >= 2 ? 3 : absent == 1 ? 4 : -1;
  return -1;
}

}  // namespace

int CFGRobotCombination::chooseCombination(const std::function<bool(int unitType)>& brought,
                                           const std::function<bool(int unitType)>& enemyHas) {
  load(false);
  int picks[5] = {0, 0, 0, 0, 0};
  for (const CFGRobotCombination& row : array) {
    if (row.enemyHas[0] == kSwitchedOff) continue;
    bool allBrought = true;
    for (const int type : row.slotTypes) allBrought = allBrought && brought(type);
    if (!allBrought) continue;
    int present = 0;
    for (const int type : row.enemyHas) present += (type <= 0 || enemyHas(type)) ? 1 : 0;
    int absent = 0;
    for (const int type : row.enemyLacks) absent += (type <= 0 || !enemyHas(type)) ? 1 : 0;
    const int grade = gradeOf(present, absent);
    if (grade >= 0) picks[grade] = row.id;
  }
  for (const int pick : picks) {
    if (pick > 0) return pick;
  }
  return 0;
}
