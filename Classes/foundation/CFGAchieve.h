#pragma once
// The achievement table: one row per achievement and level (1 to 3), with the
// level's target, the jump id of the row button and the level's rewards.
#include <string>
#include <vector>

#include "foundation/CFGRowTable.h"
#include "foundation/CommonAwardInfo.h"

class CSVRowCursor;

class CFGAchieve : public CFGRowTable<CFGAchieve> {
 public:
  static constexpr const char* kFile = "csv/CFGAchieve.data";
  // Progress kind of a military value (shown as rank names).
  static constexpr const char* kRankProgress = "P";

  int id = 0;            // achievement id
  int level = 0;         // the level the row describes, 1 to 3
  short value2 = 0;      // not used by the screens
  std::string text3;     // not used by the screens
  std::string progressKind;  // "P": a military value; anything else: a count
  int target = 0;        // target of the level
  short jumpId = 0;      // where the row button leads while nothing can be claimed
  std::string text7;     // not used by the screens
  std::string rewards;   // JSON array of {"T", "ID", "N"}

  // A row enters the table when its id or its level is non-zero.
  static bool keepRow(const CFGAchieve& row) { return row.id != 0 || row.level != 0; }
  // The row of this id and level, loading the table first; null when none.
  // The pointer lives until the table is cleared or reloaded.
  static const CFGAchieve* getConfig(int id, int level);

  bool isRankProgress() const { return progressKind == kRankProgress; }
  // The level's rewards, parsed from `rewards`.
  std::vector<CommonAwardInfo> getAwards() const;

  void readColumns(CSVRowCursor& cells);
};
