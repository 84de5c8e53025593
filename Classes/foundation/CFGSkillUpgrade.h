#pragma once
// Cost and effect of every level of every upgradable technology skill. Keeps
// every row, id 0 included.
#include <string>
#include <vector>

class CSVRowCursor;

class CFGSkillUpgrade {
 public:
  int id = 0;  // skill (technology) id
  std::string name;  // text of the row
  short level = 0;  // level this row describes
  short effectKind = 0;  // 2: the effect value is shown divided by 1000
  int gold = 0;  // gold cost of upgrading to this level; used when above 0
  int crystal = 0;  // crystal cost; used when the gold cost is 0 or less
  int upgradeTime = 0;  // time in seconds of upgrading to this level
  std::string text7;  // kept with the row
  int effectValue = 0;  // effect value this level adds

  // Rows in file order, filled by load.
  static std::vector<CFGSkillUpgrade> array;
  static bool loaded;
  // Reads "csv/CFGSkillUpgrade.data" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);
  // The first row of (id, level), loading the table first; null when none.
  // The pointer lives until the table is cleared.
  static const CFGSkillUpgrade* getConfig(int id, short level);

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
