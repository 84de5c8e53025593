#pragma once
// One row per technology a battle player researches in a lab: cost, research
// time and requirements.
#include <functional>
#include <string>
#include <vector>

class CSVRowCursor;

class CFGTechnology {
 public:
  int id = 0;  // technology id; ids with the same id / 10 form one series
  std::string name;  // text of the row
  int gold = 0;  // gold cost
  int crystal = 0;  // crystal cost
  int researchTime = 0;  // research time in ms of battle time
  int buildingType = 0;  // building that must exist to research it (0 none)
  int needId = 0;  // prerequisite id: a unit type or a technology id, by needType
  short needType = 0;  // 1 a unit of type needId must exist, other positive values technology needId must be researched
  short displayOrder = 0;  // technology menus sort by it, ascending
  short value9 = 0;  // kept with the row
  short value10 = 0;  // kept with the row

  // Rows in file order, filled by load.
  static std::vector<CFGTechnology> array;
  static bool loaded;
  // Reads "csv/CFGTechnology.data" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);
  // The first row whose id is `id`, loading the table first; null when none.
  // The pointer lives until the table is cleared.
  static const CFGTechnology* getConfig(int id);

  bool hasPrerequisite() const { return needId > 0 && needType > 0; }
  // Whether a player may research this technology now: its building exists
  // (when set), its prerequisite is met (when it counts) and the player has
  // the gold and crystal.
  bool canResearch(const std::function<bool(int unitType)>& hasUnit,
                   const std::function<bool(int technologyId)>& hasTechnology, int playerGold,
                   int playerCrystal) const;

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
