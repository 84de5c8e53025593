#pragma once
// Which own soldier answers which enemy unit type, for the robot players. Keeps
// every row, blank ones included.
#include <functional>
#include <string>
#include <vector>

class CSVRowCursor;

class CFGUnitRel {
 public:
  int id = 0;  // row id (rows with 0 are kept)
  int soldierType = 0;  // unit type of the own soldier that the row proposes
  std::string name;  // text of the row
  int enemyTypes[4]{};  // columns 3 to 6: enemy unit types this soldier answers, best first
  int values[8]{};  // columns 7 to 14: kept with the row

  // Rows in file order, filled by load.
  static std::vector<CFGUnitRel> array;
  static bool loaded;
  // Reads "csv/CFGUnitRel.data" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);
  // The soldier a robot trains against `enemyType`. Only rows whose soldier has
  // a unit row without prerequisite (needType 0) and was brought by the robot
  // count: the first such row naming the enemy in column 3 answers at once,
  // else the last naming it in column 4, else in column 5, else in column 6;
  // 0 when none does.
  static int getAnswerSoldier(int enemyType, const std::function<bool(int unitType)>& brought);
  // True when some row of `soldierType` names `enemyType` in columns 3 to 6.
  static bool answers(int soldierType, int enemyType);

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
