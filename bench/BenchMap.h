#pragma once
// The two-player map (Twin Rivers, 100 x 100 tiles) for the map benchmarks,
// and standing buildings to put on it.
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "battle/map/MapManager.h"
#include "battle/map/TileData.h"
#include "engine/platform/FileUtils.h"
#include "support/MapFootprint.h"

namespace benchmap {

using Buildings = testsupport::MapFootprints;

// A finished building covering a square of tiles, its footprint the square's
// diamond, put up at the end of the list.
inline testsupport::MapFootprint& addBuilding(Buildings& buildings, const MapManager& map, int x, int y, int size) {
  buildings.standing.push_back(testsupport::MapFootprint::square(map, x, y, size));
  return buildings.standing.back();
}

// Whether a square of tiles and the ring of tiles around it are free.
inline bool areaFree(const MapManager& map, int x0, int y0, int size) {
  for (int i = x0 - 1; i <= x0 + size; ++i) {
    for (int j = y0 - 1; j <= y0 + size; ++j) {
      const TileData* tile = map.getTileData(i, j);
      if (tile == nullptr || tile->block || tile->used) return false;
    }
  }
  return true;
}

// `count` buildings of two or three tiles a side at random free places, a
// free tile between any two, their tiles occupied on the map.
inline void placeRandomBuildings(MapManager& map, Buildings& buildings, int count) {
  std::mt19937 rng(150);
  while (static_cast<int>(buildings.standing.size()) < count) {
    const int size = 2 + static_cast<int>(rng() % 2);
    const int x = static_cast<int>(rng() % 100), y = static_cast<int>(rng() % 100);
    if (!areaFree(map, x, y, size)) continue;
    map.updateMap(&addBuilding(buildings, map, x, y, size), true);
  }
}

inline bool loadTwinRivers(MapManager& map, benchmark::State& state) {
  const std::string resources = IRONVALE_BUILD_RESOURCES "/";
  engine::FileUtils::getInstance().setSearchPaths({resources});
  map.init(1001);
  if (map.getTilesPerSide() != 100) {
    state.SkipWithError("the packaged map 1001 was not found under the build's Resources/");
    return false;
  }
  return true;
}

}  // namespace benchmap
