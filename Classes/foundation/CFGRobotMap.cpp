#include "foundation/CFGRobotMap.h"

#include "foundation/CFGTableLoader.h"

std::vector<CFGRobotMap> CFGRobotMap::array;
bool CFGRobotMap::loaded = false;

void CFGRobotMap::load(bool force) {
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGRobotMap.data", true,
                           CFGTableLoader::keepEveryRow<CFGRobotMap>);
}

void CFGRobotMap::readColumns(CSVRowCursor& cells) {
  cells >> id >> mapId >> kind >> x >> y;
}

engine::Vec2 CFGRobotMap::getNearestPoint(int onMap, int pointKind, const engine::Vec2& position) {
  load(false);
  engine::Vec2 nearest = position;
  bool found = false;
  double nearestSquared = 0.0;
  for (const CFGRobotMap& row : array) {
    if (row.mapId != onMap || row.kind != pointKind) continue;
    // Squared distances in double are exact for tile coordinates, so the
    // comparison is the same on every client.
    const double dx = static_cast<double>(row.x) - position.x;
    const double dy = static_cast<double>(row.y) - position.y;
    const double squared = dx * dx + dy * dy;
    if (!found || squared < nearestSquared) {
      found = true;
      nearestSquared = squared;
      nearest = engine::Vec2(static_cast<float>(row.x), static_cast<float>(row.y));
    }
  }
  return nearest;
}
