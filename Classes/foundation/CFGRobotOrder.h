#pragma once
// The scripted orders of the robot plans: every row with the same group forms
// the order list of one plan.
#include <string>
#include <vector>

class CSVRowCursor;

class CFGRobotOrder {
 public:
  int group = 0;  // plan id (not unique); rows with 0 are dropped
  int orderId = 0;  // id of the order
  int preOrder = 0;  // above 0: the order waits until this order is finished
  int unitCount = 0;  // attack orders: size of the force; -1 the units of the param types
  int startSec = 0;  // above 0: not before this second of battle time
  int endSec = 0;  // above 0: dropped after this second
  int actionCode = 0;  // action of the order
  int orderTarget = 0;  // unit type, building type or technology id of the action
  int attackMode = 0;  // attack orders: how the force is chosen and sent
  int orderCount = 0;  // how many
  float param1 = 0.0f;  // per action
  float param2 = 0.0f;  // per action
  float param3 = 0.0f;  // per action
  int taskKey = 0;  // key of the order's task status
  int priority = 0;  // sort key
  int repeatFlag = 0;  // non-zero: the task repeats
  std::string name;  // label written to the battle log

  // Rows in file order, filled by load.
  static std::vector<CFGRobotOrder> array;
  static bool loaded;
  // Reads "csv/CFGRobotOrder.data" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);
  // Copies of the rows of one plan, sorted by priority, then by order id, both
  // ascending (the battle's own merge sort, so every client gets one order).
  static std::vector<CFGRobotOrder> getPlanOrders(int group);
  // The plan's sort order: priority ascending, equal priorities by order id.
  static bool runsBefore(const CFGRobotOrder& first, const CFGRobotOrder& second);

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
