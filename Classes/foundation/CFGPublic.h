#pragma once
// The game's named settings: a name and its value as text (a number or JSON),
// which the reading screen interprets. Duplicate names are kept; readers take
// the first.
#include <string>
#include <vector>

class CSVRowCursor;

class CFGPublic {
 public:
  std::string name;  // setting name; rows with an empty name are dropped
  std::string value;  // value text
  std::string text2;  // kept with the row

  // Rows in file order, filled by load.
  static std::vector<CFGPublic> array;
  static bool loaded;
  // Reads "csv/CFGPublic.data" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);
  // The first row of the name, loading the table first; null when none. The
  // pointer lives until the table is cleared.
  static const CFGPublic* getConfig(const std::string& name);

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
