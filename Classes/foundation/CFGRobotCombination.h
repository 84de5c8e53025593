#pragma once
// Army compositions of the robot players, chosen from the units both sides
// brought into the battle.
#include <functional>
#include <string>
#include <vector>

class CSVRowCursor;

class CFGRobotCombination {
 public:
  int id = 0;  // combination id; rows with 0 are dropped
  int slotTypes[4]{};  // columns 1 to 4: unit types the robot must have brought (0 or less: empty slot)
  int slotCounts[4]{};  // columns 5 to 8: number of each slot's type in one cycle
  int enemyHas[3]{};  // columns 9 to 11: enemy types that should be present (0 or less: none; 9999 in column 9 switches the row off)
  int enemyLacks[3]{};  // columns 12 to 14: enemy types that should be absent (0 or less: none)
  int armySize = 0;  // army size an attack waits for
  std::string name;  // label

  // Rows in file order, filled by load.
  static std::vector<CFGRobotCombination> array;
  static bool loaded;
  // Reads "csv/CFGRobotCombination.data" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);
  // Column 9 holding this value switches a row off.
  static constexpr int kSwitchedOff = 9999;
  // The combination for a robot: rows switched off or with a slot type the
  // robot did not bring are skipped; the others are graded by how many
  // presence conditions (P) and absence conditions (A) hold: P 3 and A 3,
  // P 3 and A 2, P 3 and A 1, P 2 and A 2 or 3, P 2 and A 1. The last row of
  // the best grade that has one wins; 0 when no grade has a row with an id
  // above 0. `brought` must answer true for types below 1 (empty slots).
  static int chooseCombination(const std::function<bool(int unitType)>& brought,
                               const std::function<bool(int unitType)>& enemyHas);

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
