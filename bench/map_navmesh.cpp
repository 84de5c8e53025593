// Rebuilding the navigation mesh of the two-player map (Twin Rivers, 100 x 100
// tiles): bare, and with the footprints of forty standing buildings, as after
// a building is finished or destroyed in a full battle.

#include <benchmark/benchmark.h>

#include "BenchMap.h"

namespace {

using benchmap::Buildings;
using benchmap::loadTwinRivers;

// Forty 3 x 3 buildings on free ground around both bases and along the lanes.
void placeBuildings(const MapManager& map, Buildings& buildings) {
  for (int k = 0; buildings.standing.size() < 40 && k < 400; ++k) {
    const int x = 22 + (k * 7) % 56, y = 22 + (k * 13) % 56;
    bool free = true;
    for (int i = x - 1; i <= x + 3 && free; ++i) {
      for (int j = y - 1; j <= y + 3 && free; ++j) free = !map.isUsed(i, j);
    }
    if (free) benchmap::addBuilding(buildings, map, x, y, 3);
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
  state.counters["buildings"] = static_cast<double>(buildings.standing.size());
  state.counters["triangles"] = static_cast<double>(map.getTriangles().size());
}
BENCHMARK(BM_NavMeshRebuildWithBuildings)->Unit(benchmark::kMillisecond);

}  // namespace
