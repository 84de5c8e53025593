#pragma once
// One row per unit type obtainable through drawings: its drawing item, how many
// drawings make one unit, the design time and cost, the four materials a design
// consumes and its drawing tab. Keeps every row.
#include <string>
#include <vector>

class CSVRowCursor;

class CFGUnitPack {
 public:
  int unitType = 0;  // unit type of the row
  std::string packText;  // kept with the row
  int drawingId = 0;  // item id of the unit's drawing
  short drawingCount = 0;  // drawings needed to assemble one unit
  int designTime = 0;  // seconds a drawing design takes
  short designCoinType = 0;  // currency of the design cost (1 diamond, 2 crystal, 3 gold)
  int designCost = 0;  // amount of the design cost
  std::string material1Text;  // kept with the row
  int material1Id = 0;  // first material (0 none)
  short material1Count = 0;  // how many of it
  std::string material2Text;  // kept with the row
  int material2Id = 0;  // second material
  short material2Count = 0;  // how many of it
  std::string material3Text;  // kept with the row
  int material3Id = 0;  // third material
  short material3Count = 0;  // how many of it
  std::string material4Text;  // kept with the row
  int material4Id = 0;  // fourth material
  short material4Count = 0;  // how many of it
  int packTab = 0;  // barrack tab 0, chariot factory tab 1, air command tab 2; other values no tab

  // Rows in file order, filled by load.
  static std::vector<CFGUnitPack> array;
  static bool loaded;
  // Reads "csv/CFGUnitPack.data" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);
  // The first row of a unit type, respectively of a drawing item id, loading
  // the table first; null when none.
  static const CFGUnitPack* getConfigByUnitType(int unitType);
  static const CFGUnitPack* getConfigByDrawingId(int drawingId);
  // The drawing tab of the row: 0, 1 or 2, or -1 for none.
  int getTab() const;

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
