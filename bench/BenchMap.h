#pragma once
// The two-player map (Twin Rivers, 100 x 100 tiles) for the map benchmarks,
// and standing buildings to put on it.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "battle/map/MapManager.h"
#include "battle/map/MapUnit.h"
#include "battle/map/TileData.h"
#include "engine/platform/FileUtils.h"

namespace benchmap {

// A finished building covering a square of tiles, its footprint the square's
// diamond.
class Building : public MapUnit {
 public:
  Building(const MapManager& map, int x, int y, int size)
      : rect_(static_cast<float>(x), static_cast<float>(y), static_cast<float>(size), static_cast<float>(size)) {
    const int corners[4][2] = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    for (const auto& c : corners) {
      const engine::Vec2 p = map.tileToPoint(engine::Vec2(float(c[0]), float(c[1])));
      hole_.push_back({static_cast<int>(p.x), static_cast<int>(p.y)});
    }
  }
  int getUnitClass() const override { return kClassBuilding; }
  int getHp() const override { return 100; }
  bool isFlying() const override { return false; }
  bool canMove() const override { return false; }
  int getUnitStatus() const override { return 0; }
  int getFightStatus() const override { return 0; }
  bool hasPlayer() const override { return true; }
  int getTeam() const override { return 1; }
  engine::Vec2 getTile() const override { return rect_.origin; }
  engine::Rect getUseRect() const override { return rect_; }
  engine::Rect getBlockRect() const override { return rect_; }
  float getAgentRadius() const override { return 0; }
  bool isBuilding() const override { return true; }
  bool isBeforeBuildStart() const override { return false; }
  bool getHole(MapPolygon* hole) const override {
    *hole = hole_;
    return true;
  }
  void retainOnMap() override {}
  void releaseFromMap() override {}

 private:
  engine::Rect rect_;
  MapPolygon hole_;
};

class Buildings : public MapUnitSource {
 public:
  std::vector<Building> list;
  int getMapUnitCount() const override { return static_cast<int>(list.size()); }
  MapUnit* getMapUnit(int index) const override { return const_cast<Building*>(&list[index]); }
};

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
