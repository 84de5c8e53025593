#include "battle/map/TileData.h"

#include "battle/map/MapUnit.h"

TileData::TileData() { reset(); }

TileData::~TileData() { releaseUnits(); }

void TileData::reset() {
  obstacleId = -1;
  block = 0;
  used = 0;
  viewBlock = 0;
  noStand = 0;
  fixedUsed = 0;
  sign = 0;
  releaseUnits();
  resetPathData();
}

void TileData::resetPathData() {
  parent = nullptr;
  open = 0;
  closed = 0;
  g = 0;
  f = 0;
}

void TileData::releaseUnits() {
  // Detach first: releasing may destroy a unit whose destructor asks the map.
  std::vector<MapUnit*> listed;
  listed.swap(units);
  for (MapUnit* unit : listed) unit->releaseFromMap();
}
