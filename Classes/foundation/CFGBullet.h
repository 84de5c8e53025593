#pragma once
// One row per weapon: damage, timing, speed, multiple attack, splash and the
// damage factors against the six armour types.
#include <string>
#include <vector>

class CSVRowCursor;

class CFGBullet {
 public:
  int id = 0;  // bullet id (unit columns 28 and 29); rows with 0 are dropped
  std::string name;  // text of the row
  float cooldown = 0.0f;  // missile cooldown in seconds
  float actionTime = 0.0f;  // attack action time in seconds
  float attackInterval = 0.0f;  // attack interval in seconds; read by the skill bombs when they fire
  short value5 = 0;  // kept with the row
  short value6 = 0;  // kept with the row
  int damage = 0;  // damage
  short bulletType = 0;  // bullet type
  float effectTime = 0.0f;  // effect duration in seconds
  float prepareTime = 0.0f;  // preparation time in seconds before the bullet takes effect
  float speed = 0.0f;  // bullet speed in tiles per second
  short multipleCount = 0;  // number of targets hit by one shot
  short multipleRange = 0;  // range of the multiple attack
  float multipleAttenuation = 0.0f;  // damage factor per further target of a multiple attack
  short bombRange = 0;  // splash range
  float bombAttenuation = 0.0f;  // splash attenuation
  float armourFactors[6]{};  // columns 17 to 22: damage factor against armour types 0 to 5
  float attackSpeed = 0.0f;  // attack speed the unit details show
  int effectBase = 0;  // a missile's effect value before its technology upgrades
  float effectDuration = 0.0f;  // a missile's effect duration in seconds before its upgrades
  short descriptionArg = 0;  // the number a missile's description text takes

  // Rows in file order, filled by load.
  static std::vector<CFGBullet> array;
  static bool loaded;
  // Reads "csv/CFGBullet.data" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);
  // The first row whose id is `id`, loading the table first; null when none.
  // The pointer lives until the table is cleared.
  static const CFGBullet* getConfig(int id);

  // The damage factor column for an armour type: types 1 to 5 pick their own
  // column, every other value the column of type 0.
  float getArmourFactor(int armourType) const;
  // Damage factor on the target at `index` of a multiple attack (0 the first):
  // the attenuation raised to the index, by repeated float multiplication.
  float getMultipleAttackFactor(int index) const;

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
