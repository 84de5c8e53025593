#pragma once
// The military rank levels: where each begins, where the next is reached and
// what holding it rewards. File order carries no meaning.
#include <string>
#include <vector>

class CSVRowCursor;

class CFGPhase {
 public:
  int id = 0;  // rank level; rows with 0 are dropped
  int beginPoints = 0;  // military points at which the level begins (compared as unsigned)
  int upgradePoints = 0;  // points at which the next level is reached
  std::string name;  // text of the row
  int value4 = 0;  // kept with the row
  std::string rewards;  // JSON array of award objects for holding this level

  // Rows in file order, filled by load.
  static std::vector<CFGPhase> array;
  static bool loaded;
  // Reads "csv/CFGPhase.data" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);
  // Copies of the rows by rank level, highest first (equal levels in file
  // order), made again on every load; the rows themselves keep file order.
  // Call load(false) first: a table cleared since stays as it was here until then.
  static const std::vector<CFGPhase>& byLevelDescending();
  // The first row whose id is `id`, loading the table first; null when none.
  // The pointer lives until the table is cleared.
  static const CFGPhase* getConfig(int id);

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
