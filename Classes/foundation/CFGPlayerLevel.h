#pragma once
// Experience that each growth level needs.
#include <string>
#include <vector>

class CSVRowCursor;

class CFGPlayerLevel {
 public:
  int id = 0;  // growth level; rows with 0 are dropped
  int exp = 0;  // experience that fills this level

  // Rows in file order, filled by load.
  static std::vector<CFGPlayerLevel> array;
  static bool loaded;
  // Reads "csv/CFGPlayerLevel.data" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);
  // The first row whose id is `id`, loading the table first; null when none.
  // The pointer lives until the table is cleared.
  static const CFGPlayerLevel* getConfig(int id);

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
