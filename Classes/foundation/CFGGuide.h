#pragma once
// Steps of the novice tutorials in battle and in the hall, from the plain table
// "csv/CFGGuide.csv".
#include <string>
#include <vector>

class CSVRowCursor;

class CFGGuide {
 public:
  int id = 0;  // tutorial step id; rows with 0 are dropped
  std::string text;  // text of the step
  int nextId = 0;  // id of the step that follows
  short param3 = 0;  // step parameter
  short param4 = 0;  // step parameter
  short param5 = 0;  // step parameter
  int param6 = 0;  // step parameter
  int param7 = 0;  // step parameter
  short param8 = 0;  // step parameter
  int param9 = 0;  // step parameter
  std::string text10;  // step text parameter
  short param11 = 0;  // step parameter
  short param12 = 0;  // step parameter
  int param13 = 0;  // step parameter
  int param14 = 0;  // step parameter
  std::string text15;  // step text parameter
  std::string text16;  // step text parameter
  int param17 = 0;  // step parameter

  // Rows in file order, filled by load.
  static std::vector<CFGGuide> array;
  static bool loaded;
  // Reads "csv/CFGGuide.csv" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);
  // The first row whose id is `id`, loading the table first; null when none.
  // The pointer lives until the table is cleared.
  static const CFGGuide* getConfig(int id);

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
