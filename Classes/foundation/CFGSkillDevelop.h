#pragma once
// The hall technologies the technology screens list.
#include <string>
#include <vector>

class CSVRowCursor;

class CFGSkillDevelop {
 public:
  int id = 0;  // technology id; rows with 0 are dropped
  std::string name;  // kept with the row
  int gold = 0;  // gold price of the research; used when at least 1
  int crystal = 0;  // crystal price; used when the gold price is below 1
  int researchTime = 0;  // research time in seconds

  // Rows in file order, filled by load.
  static std::vector<CFGSkillDevelop> array;
  static bool loaded;
  // Reads "csv/CFGSkillDevelop.data" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
