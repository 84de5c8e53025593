#pragma once
// Battle-wide constants: the single row 4 of "csv/CFGBattleOther.data". It is
// loaded once per process and is not emptied by the table clear list.
#include <string>
#include <vector>

class CSVRowCursor;

class CFGBattleOther {
 public:
  short populationStart = 0;  // population maximum every battle player starts with
  short populationLimit = 0;  // upper limit of a battle player's population maximum
  float floatValues[3]{};  // columns 2 to 4: kept with the row
  int intValues[5]{};  // columns 5 to 9: kept with the row
  std::string text10;  // kept with the row
  int value11 = 0;  // kept with the row

  static CFGBattleOther single;
  static bool loaded;
  // Fills `single` from row 4 of the file unless loaded (or when forced).
  static void load(bool force);
  // The row, loading it first: what battle code reads, so that no read ever
  // sees the zeros of a table that was not loaded yet.
  static const CFGBattleOther& row();

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
