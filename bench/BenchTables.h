#pragma once
// The table rows of the benchmark battles: the unit and bullet tables emptied
// for a benchmark's own rows, and the rows it adds.
#include "foundation/CFGBullet.h"
#include "foundation/CFGUnit.h"

namespace benchbattle {

// Empties the unit and bullet tables and counts them as loaded, so the battle
// reads only the rows the benchmark adds.
inline void clearUnitTables() {
  CFGUnit::array.clear();
  CFGBullet::array.clear();
  CFGUnit::loaded = true;
  CFGBullet::loaded = true;
}

// Adds a unit row whose footprint and block are `size` x `size` tiles.
inline CFGUnit& addUnitRow(int id, int hp, short moveType, short size = 1) {
  CFGUnit row;
  row.id = id;
  row.hp = hp;
  row.width = row.height = row.blockWidth = row.blockHeight = size;
  row.moveType = moveType;
  CFGUnit::array.push_back(row);
  return CFGUnit::array.back();
}

// Adds a bullet row that hits one target, at full damage against every armour type.
inline CFGBullet& addBulletRow(int id) {
  CFGBullet row;
  row.id = id;
  row.multipleCount = 1;
  row.multipleAttenuation = 1.0f;
  for (float& factor : row.armourFactors) factor = 1.0f;
  CFGBullet::array.push_back(row);
  return CFGBullet::array.back();
}

}  // namespace benchbattle
