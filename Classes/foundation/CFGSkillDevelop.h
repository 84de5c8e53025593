#pragma once
// The hall technologies the technology screens list.
#include <string>
#include <vector>

class CSVRowCursor;

class CFGSkillDevelop {
 public:
  int id = 0;  // technology id; rows with 0 are dropped
  std::string name;  // kept with the row
  int value2 = 0;  // kept with the row
  int value3 = 0;  // kept with the row
  int value4 = 0;  // kept with the row

  // Rows in file order, filled by load.
  static std::vector<CFGSkillDevelop> array;
  static bool loaded;
  // Reads "csv/CFGSkillDevelop.data" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
