#pragma once
// Standing buildings as the map sees them, for benchmarks and tools that put
// buildings on a map without the battle's units: finished, living buildings of
// team 1 whose footprint is a polygon of map points. The tile rectangle (the
// use and block rectangle the map marks) is empty unless one is given.
// Header only: its users link the map module themselves.
#include <deque>
#include <utility>

#include "battle/map/MapManager.h"
#include "battle/map/MapUnit.h"

namespace testsupport {

class MapFootprint final : public MapUnit {
 public:
  explicit MapFootprint(MapPolygon hole, const engine::Rect& tiles = engine::Rect())
      : hole_(std::move(hole)), tiles_(tiles) {}
  // A square of tiles, its footprint the square's diamond on the map.
  static MapFootprint square(const MapManager& map, int x, int y, int size) {
    const int corners[4][2] = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    MapPolygon hole;
    for (const auto& c : corners) {
      const engine::Vec2 p = map.tileToPoint(engine::Vec2(float(c[0]), float(c[1])));
      hole.push_back({static_cast<int>(p.x), static_cast<int>(p.y)});
    }
    const float side = static_cast<float>(size);
    return MapFootprint(std::move(hole), engine::Rect(static_cast<float>(x), static_cast<float>(y), side, side));
  }

  int getUnitClass() const override { return kClassBuilding; }
  int getHp() const override { return 1; }
  bool isFlying() const override { return false; }
  bool canMove() const override { return false; }
  int getUnitStatus() const override { return 0; }
  int getFightStatus() const override { return 0; }
  bool hasPlayer() const override { return true; }
  int getTeam() const override { return 1; }
  engine::Vec2 getTile() const override { return tiles_.origin; }
  engine::Rect getUseRect() const override { return tiles_; }
  engine::Rect getBlockRect() const override { return tiles_; }
  float getAgentRadius() const override { return 0.0f; }
  bool isBuilding() const override { return true; }
  bool isBeforeBuildStart() const override { return false; }
  bool getHole(MapPolygon* hole) const override {
    *hole = hole_;
    return true;
  }
  void retainOnMap() override {}
  void releaseFromMap() override {}

 private:
  MapPolygon hole_;
  engine::Rect tiles_;
};

// The standing buildings in the order they went up (a deque: adding at the
// end or removing at either end keeps the others where they are).
class MapFootprints final : public MapUnitSource {
 public:
  int getMapUnitCount() const override { return static_cast<int>(standing.size()); }
  MapUnit* getMapUnit(int index) const override {
    return const_cast<MapFootprint*>(&standing[static_cast<size_t>(index)]);
  }
  std::deque<MapFootprint> standing;
};

}  // namespace testsupport
