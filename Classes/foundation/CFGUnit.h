#pragma once
// One row per unit and building type: footprint, costs, hit points, armour,
// movement, sight, firing ranges and bullets.
#include <string>
#include <vector>

class CSVRowCursor;

class CFGUnit {
 public:
  int id = 0;  // unit type; rows with 0 are dropped
  std::string name;  // text of the row
  int needId = 0;  // prerequisite: a unit type or a technology id, by needType
  short needType = 0;  // 1 a unit of type needId must exist, other positive values technology needId must be researched, -1 never offered to robot players, 0 none
  int buildingType = 0;  // unit type of the building that produces this unit (0 none)
  short width = 0;  // footprint width in tiles
  short height = 0;  // footprint height in tiles
  short blockX = 0;  // block rectangle: x offset from the unit's tile
  short blockY = 0;  // block rectangle: y offset
  short blockWidth = 0;  // block rectangle: width
  short blockHeight = 0;  // block rectangle: height
  short population = 0;  // population taken by one unit
  int gold = 0;  // gold cost
  int crystal = 0;  // crystal cost
  int buildTime = 0;  // production or construction time in ms of battle time
  int menuOrder = 0;  // build and production menus sort their cards by it, ascending
  short value16 = 0;  // kept with the row
  int hp = 0;  // base maximum hit points (ore amount of a mineral)
  short armourType = 0;  // armour type 0 to 5; picks the bullet's damage factor
  short moveType = 0;  // 1 ground, 2 air
  float speed = 0.0f;  // base move speed in tiles per second
  float value21 = 0.0f;  // kept with the row
  short loadCapacity = 0;  // what a harvester carries; negative for units that cannot carry
  short viewRange = 0;  // base view range in tiles
  int hateRange = 0;  // distance within which the unit takes notice of enemies
  short minRange = 0;  // base minimum firing range
  short maxRange = 0;  // base maximum firing range
  std::string description;  // text of the row
  int airBulletId = 0;  // bullet used against air targets (0 none)
  int groundBulletId = 0;  // bullet used against ground targets (0 none)
  short trainingCamp = 0;  // the training camp offers the type when not 0
  short formationPriority = 0;  // formation priority

  // Rows in file order, filled by load.
  static std::vector<CFGUnit> array;
  static bool loaded;
  // Reads "csv/CFGUnit.data" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);
  // The first row whose id is `id`, loading the table first; null when none.
  // The pointer lives until the table is cleared.
  static const CFGUnit* getConfig(int id);
  // Every row, loading the table first: what battle code walks, so that no
  // walk ever sees a table that was not loaded yet.
  static const std::vector<CFGUnit>& rows();

  // Attack type from the two bullets: 0 none, 1 ground only, 2 air only, 4 both.
  int getAttackType() const;
  // The prerequisite counts only when its id and kind are both positive.
  bool hasPrerequisite() const { return needId > 0 && needType > 0; }

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
