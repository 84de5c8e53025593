#pragma once
// Named points of each map for the robot players (doors, mining areas, muster
// sites, air routes, drop points). Keeps every row.
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

class CSVRowCursor;

class CFGRobotMap {
 public:
  int id = 0;  // row id (rows with 0 are kept)
  int mapId = 0;  // map id
  int kind = 0;  // point kind
  int x = 0;  // tile x
  int y = 0;  // tile y

  // Rows in file order, filled by load.
  static std::vector<CFGRobotMap> array;
  static bool loaded;
  // Reads "csv/CFGRobotMap.data" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);
  // Among the rows of map `onMap` and kind `pointKind`, the point nearest to `position` by
  // straight-line distance (the first in file order on equal distances); the
  // position itself when the map has no such point.
  static engine::Vec2 getNearestPoint(int onMap, int pointKind, const engine::Vec2& position);

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
