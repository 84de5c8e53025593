#pragma once
// Which hall feature opens at which military rank or growth level.
#include <string>
#include <vector>

class CSVRowCursor;

class CFGOpen {
 public:
  // Multiplayer battles; the row's threshold is a campaign stage id.
  static constexpr int kMultiplayerFight = 1010;

  int id = 0;  // feature id; rows with 0 are dropped
  short kind = 0;  // 1 military rank level, 2 growth level; other values never open
  int threshold = 0;  // level the player must have reached
  std::string name;  // text of the row

  // Rows in file order, filled by load.
  static std::vector<CFGOpen> array;
  static bool loaded;
  // Reads "csv/CFGOpen.data" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);
  // The first row whose id is `id`, loading the table first; null when none.
  // The pointer lives until the table is cleared.
  static const CFGOpen* getConfig(int id);

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
