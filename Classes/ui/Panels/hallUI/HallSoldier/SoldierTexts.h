#pragma once
// What the unit collection's cards and the unit details both read off a
// unit's row: the prerequisite line, the bullet they describe and whether it
// splashes.
#include <string>

class CFGBullet;
class CFGUnit;

namespace soldiertexts {

// "ArmorTy8" for a unit that needs a technology, "ArmorTy7" for one that
// needs a laboratory, else "ArmorTy6".
std::string prerequisiteKey(const CFGUnit& row);
// The ground bullet's row when the unit has a ground bullet (null when that
// row is missing), else the air bullet's row, else null.
const CFGBullet* shownBullet(const CFGUnit& row);
// The bullet hits several targets or splashes.
bool splashes(const CFGBullet& bullet);

}  // namespace soldiertexts
