/*
 * Picks the soldier a robot player trains against an enemy type by walking the relation rows and
 * checking each soldier against the unit table.
 */
#include "foundation/CFGUnitRel.h"

#include "foundation/CFGTableLoader.h"
#include "foundation/CFGUnit.h"

std::vector<CFGUnitRel> CFGUnitRel::array;
bool CFGUnitRel::loaded = false;

void CFGUnitRel::load(bool force) {
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGUnitRel.data", true,
                           CFGTableLoader::keepEveryRow<CFGUnitRel>);
}

void CFGUnitRel::readColumns(CSVRowCursor& cells) {
  cells >> id >> soldierType >> name >> enemyTypes >> values;
}

int CFGUnitRel::getAnswerSoldier(int enemyType, const std::function<bool(int unitType)>& brought) {
  load(false);
  int lastByColumn[4] = {0, 0, 0, 0};  // columns 3 to 6; column 3 is never kept
  for (const CFGUnitRel& row : array) {
    const CFGUnit* soldier = CFGUnit::getConfig(row.soldierType);
    // Blank rows drop out here: CFGUnit keeps no row with id 0, so getConfig(0) returns null.
    if (soldier == nullptr || soldier->needType != 0 || !brought(row.soldierType)) continue;
    if (row.enemyTypes[0] == enemyType) return row.soldierType;
    for (int column = 1; column < 4; ++column) {
      // No return yet, since a later row may still name the enemy in column 3. If soldier 11 and
      // then soldier 12 name it in column 4, 12 overwrites 11.
      if (row.enemyTypes[column] == enemyType) lastByColumn[column] = row.soldierType;
    }
  }
  for (int column = 1; column < 4; ++column) {
    if (lastByColumn[column] != 0) return lastByColumn[column];
  }
  return 0;
}

bool CFGUnitRel::answers(int soldierType, int enemyType) {
  load(false);
  for (const CFGUnitRel& row : array) {
    // A soldier may have several rows, so a row without the enemy does not end the search.
    if (row.soldierType != soldierType) continue;
    for (const int type : row.enemyTypes) {
      if (type == enemyType) return true;
    }
  }
  return false;
}
