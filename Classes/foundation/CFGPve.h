#pragma once
// The campaign stages. Columns: 0 stage id, 1 chapter (1 to 5; the chapter's
// name key takes chapter - 1), 2 stage class, 3 unit types, 4 win type,
// 7 guide mode, 10 next stage id (0: the last stage), 11 map id, 12 and 13 the two battle
// tutorial ids, 39 the award list; the others are kept with the row.
#include <string>
#include <vector>

class CSVRowCursor;

class CFGPve {
 public:
  int id = 0;  // stage id; rows with 0 are dropped
  int chapter = 0;  // chapter figure: the stage belongs to chapter id chapter - 1
  int value2 = 0;  // the stage class (1010 and 1020: stages without a drama skip)
  std::string unitTypes;  // the unit types the stage upgrades: JSON array of unit type ids; empty keeps them
  int winType = 0;  // what the enemy must lose for a win (1 to 5; any other never wins)
  std::string text5;  // kept with the row
  int loseType = 0;  // what the own side must lose for a loss (1 to 5; any other never loses)
  int guideMode = 0;  // column 7: 1 or more makes a commanded stage (commander panel and dramas)
  int values[2]{};  // columns 8 and 9: kept with the row
  int nextStageId = 0;  // column 10: the stage after this one; 0 for none
  int mapId = 0;  // column 11: the battle map of the stage
  int guideId1 = 0;  // column 12: the stage's first battle tutorial
  int guideId2 = 0;  // column 13: the stage's second battle tutorial
  int moreValues[23]{};  // columns 14 to 36: kept with the row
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
