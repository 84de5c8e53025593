// Rebuilding the navigation mesh of the two-player map (Twin Rivers, 100 x 100
// tiles): bare, with the footprints of forty standing buildings, and with 150,
// as after a building is finished or destroyed in a full battle. The counter
// "triangulation_ms" is the constrained triangulation of the same regions
// alone, the fastest of twenty (the rest of a rebuild is the polygon union, its exact crossings and
// the mesh's links).

#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchMap.h"
#include "battle/map/ConstrainedDelaunay.h"

namespace {

using benchmap::Buildings;
using benchmap::loadTwinRivers;

// Forty 3 x 3 buildings on free ground around both bases and along the lanes.
void placeLatticeBuildings(const MapManager& map, Buildings& buildings) {
  for (int k = 0; buildings.standing.size() < 40 && k < 400; ++k) {
    const int x = 22 + (k * 7) % 56, y = 22 + (k * 13) % 56;
    bool free = true;
    for (int i = x - 1; i <= x + 3 && free; ++i) {
      for (int j = y - 1; j <= y + 3 && free; ++j) free = !map.isUsed(i, j);
    }
    if (free) benchmap::addBuilding(buildings, map, x, y, 3);
  }
}

// Each region's outline and holes triangulated again, timed alone.
double triangulationSeconds(const MapManager& map) {
  using Clock = std::chrono::steady_clock;
  double seconds = 0;
  for (const WalkRegion& region : map.getRegions()) {
    const auto points = [](const std::vector<WalkRegion::Point>& ring) {
      std::vector<ConstrainedDelaunay::Point> out;
      for (const WalkRegion::Point& p : ring) {
        out.push_back({static_cast<int64_t>(p.x), static_cast<int64_t>(p.y)});
      }
      return out;
    };
    const std::vector<ConstrainedDelaunay::Point> outline = points(region.outline);
    std::vector<std::vector<ConstrainedDelaunay::Point>> holes;
    for (const auto& hole : region.holes) holes.push_back(points(hole));
    ConstrainedDelaunay mesh;
    const Clock::time_point before = Clock::now();
    benchmark::DoNotOptimize(mesh.triangulate(outline, holes));
    seconds += std::chrono::duration<double>(Clock::now() - before).count();
  }
  return seconds;
}

// 0 footprints, the forty of the lattice, or 150 of two or three tiles a side
// (the road benchmarks' buildings).
void BM_NavMeshRebuild(benchmark::State& state) {
  MapManager map;
  if (!loadTwinRivers(map, state)) return;
  Buildings buildings;
  const int count = static_cast<int>(state.range(0));
  if (count == 40) {
    placeLatticeBuildings(map, buildings);
  } else if (count > 0) {
    benchmap::placeRandomBuildings(map, buildings, count);
  }
  for (auto _ : state) {
    map.updateTriangles(&buildings);
    benchmark::DoNotOptimize(map.getTriangles().data());
  }
  state.counters["buildings"] = static_cast<double>(buildings.standing.size());
  state.counters["triangles"] = static_cast<double>(map.getTriangles().size());
  // The fastest of twenty, as the rebuild's time is the fastest repetition's.
  double triangulation = triangulationSeconds(map);
  for (int k = 1; k < 20; ++k) triangulation = std::min(triangulation, triangulationSeconds(map));
  state.counters["triangulation_ms"] = triangulation * 1000.0;
}
BENCHMARK(BM_NavMeshRebuild)->ArgName("buildings")->Arg(0)->Arg(40)->Arg(150)->Unit(benchmark::kMillisecond);

}  // namespace
