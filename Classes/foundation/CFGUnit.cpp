/*
 * Loads the unit and building table, finds rows by unit type and derives from a row's two bullet
 * ids which targets it can attack.
 */
#include "foundation/CFGUnit.h"

#include "foundation/CFGTableLoader.h"

std::vector<CFGUnit> CFGUnit::array;
bool CFGUnit::loaded = false;

void CFGUnit::load(bool force) {
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGUnit.data", true,
                           CFGTableLoader::keepNonZeroId<CFGUnit>);
}

void CFGUnit::readColumns(CSVRowCursor& cells) {
  cells >> id >> name >> needId >> needType >> buildingType >> width >> height >> blockX >> blockY
       >> blockWidth >> blockHeight >> population >> gold >> crystal >> buildTime >> menuOrder
       >> value16 >> hp >> armourType >> moveType >> speed >> value21 >> loadCapacity >> viewRange
       >> hateRange >> minRange >> maxRange >> description >> airBulletId >> groundBulletId
       >> trainingCamp >> formationPriority;
}

const CFGUnit* CFGUnit::getConfig(int id) {
  load(false);
  for (const CFGUnit& row : array) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

const std::vector<CFGUnit>& CFGUnit::rows() {
  load(false);
  // This is the live vector, not a copy, so a later clear or forced load changes what the caller
  // is walking.
  return array;
}

int CFGUnit::getAttackType() const {
  // Bullet ids are positive; 0 or a negative id means no bullet of that kind.
  const bool air = airBulletId > 0;
  const bool ground = groundBulletId > 0;
  // The result is not a bit mask: both bullets give 4, not 1 + 2 = 3, so a test for ground attack
  // must accept 1 and 4.
  if (air && ground) return 4;
  if (air) return 2;
  return ground ? 1 : 0;
}
