#pragma once
// The campaign stages.
#include <string>
#include <vector>

class CSVRowCursor;

class CFGPve {
 public:
  int id = 0;  // stage id; rows with 0 are dropped
  int chapter = 0;  // chapter figure: the stage belongs to chapter id chapter - 1
  int value2 = 0;  // kept with the row
  std::string text3;  // kept with the row
  int value4 = 0;  // kept with the row
  std::string text5;  // kept with the row
  int values[31]{};  // columns 6 to 36: kept with the row
  short shortValues[2]{};  // columns 37 and 38: kept with the row
  std::string awards;  // award list: JSON array of {"T", "ID", "N"}; empty means no award

  // Rows in file order, filled by load.
  static std::vector<CFGPve> array;
  static bool loaded;
  // Reads "csv/CFGPve.data" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);
  // The first row whose id is `id`, loading the table first; null when none.
  // The pointer lives until the table is cleared.
  static const CFGPve* getConfig(int id);

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
