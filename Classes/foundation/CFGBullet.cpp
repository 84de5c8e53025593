/*
 * Loads the weapon rows once, finds them by id in file order and derives damage factors from a
 * row's columns.
 */
#include "foundation/CFGBullet.h"

#include "foundation/CFGTableLoader.h"

std::vector<CFGBullet> CFGBullet::array;
bool CFGBullet::loaded = false;

void CFGBullet::load(bool force) {
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGBullet.data", true,
                           CFGTableLoader::keepNonZeroId<CFGBullet>);
}

void CFGBullet::readColumns(CSVRowCursor& cells) {
  // The order must match the file's columns, since values are assigned purely by position.
  cells >> id >> name >> cooldown >> actionTime >> attackInterval >> value5 >> value6 >> damage
       >> bulletType >> effectTime >> prepareTime >> speed >> multipleCount >> multipleRange
       >> multipleAttenuation >> bombRange >> bombAttenuation >> armourFactors
       >> attackSpeed >> effectBase >> effectDuration >> descriptionArg;
}

const CFGBullet* CFGBullet::getConfig(int id) {
  load(false);
  for (const CFGBullet& row : array) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

float CFGBullet::getArmourFactor(int armourType) const {
  return armourType >= 1 && armourType <= 5 ? armourFactors[armourType] : armourFactors[0];
}

float CFGBullet::getMultipleAttackFactor(int index) const {
  // Index 0 keeps full damage; with an attenuation of 0.5, index 2 gives 0.5 * 0.5 = 0.25.
  float factor = 1.0f;
  for (int i = 0; i < index; ++i) factor *= multipleAttenuation;
  return factor;
}
