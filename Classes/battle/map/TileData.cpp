/*
 * Resets a tile and hands its listed units back to the map, and moves a crowded unit list from the
 * inline slots to the heap.
 */
#include "battle/map/TileData.h"

#include <algorithm>
#include <vector>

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
  if (units.empty()) return;
  // Detach first: releasing may destroy a unit whose destructor asks the map.
  const std::vector<MapUnit*> listed(units.begin(), units.end());
  units.clear();
  for (MapUnit* unit : listed) unit->releaseFromMap();
}

void TileUnits::grow() {
  const uint32_t capacity = capacity_ * 2;
  MapUnit** const block = new MapUnit*[capacity];
  // The inline slots share storage with heap_, so they are copied out before heap_ is written; an
  // earlier heap block is freed only after the copy.
  std::copy(data(), data() + size_, block);
  if (capacity_ > kInline) delete[] heap_;
  heap_ = block;
  capacity_ = capacity;
}
