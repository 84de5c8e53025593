#pragma once
// The battle maps that rooms, single battles and battles offer.
#include <cstdint>
#include <string>
#include <vector>

class CSVRowCursor;

class CFGMap {
 public:
  int id = 0;  // map id; rows with 0 are dropped
  std::string name;  // kept with the row
  int value2 = 0;  // kept with the row
  short value3 = 0;  // kept with the row
  int values[7]{};  // columns 4 to 10: kept with the row
  int mapDataId = 0;  // map picture and data number ("mapThumbnail/mapThumbnail%d.png", "mapData/%d.md")
  std::string text12;  // kept with the row
  int value13 = 0;  // kept with the row
  std::string text14;  // kept with the row

  // Rows in file order, filled by load.
  static std::vector<CFGMap> array;
  static bool loaded;
  // Reads "csv/CFGMap.data" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);
  // The first row whose id is `id`, loading the table first; null when none.
  // The pointer lives until the table is cleared.
  static const CFGMap* getConfig(int id);
  // The ids of the rows whose room-type list (column 12, numbers split at
  // ",") holds `roomType`, in table order, loading the table first.
  static std::vector<int32_t> mapIdsOffering(int roomType);

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
