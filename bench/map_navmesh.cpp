// Rebuilding the navigation mesh of the two-player map (Twin Rivers, 100 x 100
// tiles): bare, and with the footprints of forty standing buildings, as after
// a building is finished or destroyed in a full battle.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "battle/map/MapManager.h"
#include "battle/map/MapUnit.h"
#include "engine/platform/FileUtils.h"

namespace {

// A finished building covering a square of tiles, with its diamond footprint.
class Footprint : public MapUnit {
 public:
  Footprint(const MapManager& map, int x, int y, int size) {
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
  engine::Vec2 getTile() const override { return {}; }
  engine::Rect getUseRect() const override { return {}; }
  engine::Rect getBlockRect() const override { return {}; }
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
  MapPolygon hole_;
};

class Buildings : public MapUnitSource {
 public:
  std::vector<Footprint> list;
  int getMapUnitCount() const override { return static_cast<int>(list.size()); }
  MapUnit* getMapUnit(int index) const override { return const_cast<Footprint*>(&list[index]); }
};

bool loadTwinRivers(MapManager& map, benchmark::State& state) {
  const std::string resources = IRONVALE_BUILD_RESOURCES "/";
  engine::FileUtils::getInstance().setSearchPaths({resources});
  map.init(1001);
  if (map.getTilesPerSide() != 100) {
    state.SkipWithError("the packaged map 1001 was not found under the build's Resources/");
    return false;
  }
  return true;
}

// Forty 3 x 3 buildings on free ground around both bases and along the lanes.
void placeBuildings(const MapManager& map, Buildings& buildings) {
  for (int k = 0; buildings.list.size() < 40 && k < 400; ++k) {
    const int x = 22 + (k * 7) % 56, y = 22 + (k * 13) % 56;
    bool free = true;
    for (int i = x - 1; i <= x + 3 && free; ++i) {
      for (int j = y - 1; j <= y + 3 && free; ++j) free = !map.isUsed(i, j);
    }
    if (free) buildings.list.emplace_back(map, x, y, 3);
  }
}

void BM_NavMeshRebuildBare(benchmark::State& state) {
  MapManager map;
  if (!loadTwinRivers(map, state)) return;
  for (auto _ : state) {
    map.updateTriangles(nullptr);
    benchmark::DoNotOptimize(map.getTriangles().data());
  }
  state.counters["triangles"] = static_cast<double>(map.getTriangles().size());
}
BENCHMARK(BM_NavMeshRebuildBare)->Unit(benchmark::kMillisecond);

void BM_NavMeshRebuildWithBuildings(benchmark::State& state) {
  MapManager map;
  if (!loadTwinRivers(map, state)) return;
  Buildings buildings;
  placeBuildings(map, buildings);
  for (auto _ : state) {
    map.updateTriangles(&buildings);
    benchmark::DoNotOptimize(map.getTriangles().data());
  }
  state.counters["buildings"] = static_cast<double>(buildings.list.size());
  state.counters["triangles"] = static_cast<double>(map.getTriangles().size());
}
BENCHMARK(BM_NavMeshRebuildWithBuildings)->Unit(benchmark::kMillisecond);

}  // namespace
