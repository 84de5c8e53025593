#include "foundation/CFGRobotOrder.h"

#include "foundation/CFGTableLoader.h"
#include "foundation/MergeSort.h"

std::vector<CFGRobotOrder> CFGRobotOrder::array;
bool CFGRobotOrder::loaded = false;

void CFGRobotOrder::load(bool force) {
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGRobotOrder.data", true,
                           [](const CFGRobotOrder& row) { return row.group != 0; });
}

void CFGRobotOrder::readColumns(CSVRowCursor& cells) {
  cells >> group >> orderId >> preOrder >> unitCount >> startSec >> endSec >> actionCode
       >> orderTarget >> attackMode >> orderCount >> param1 >> param2 >> param3 >> taskKey
       >> priority >> repeatFlag >> name;
}

bool CFGRobotOrder::runsBefore(const CFGRobotOrder& first, const CFGRobotOrder& second) {
  if (first.priority != second.priority) return first.priority < second.priority;
  return first.orderId < second.orderId;
}

std::vector<CFGRobotOrder> CFGRobotOrder::getPlanOrders(int group) {
  load(false);
  std::vector<CFGRobotOrder> orders;
  for (const CFGRobotOrder& row : array) {
    if (row.group == group) orders.push_back(row);
  }
  std::vector<CFGRobotOrder> scratch;
  Util_MergeSort(orders, 0, static_cast<int>(orders.size()) - 1, runsBefore, scratch);
  return orders;
}
