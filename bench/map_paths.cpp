// Road queries on the two-player map (Twin Rivers, 100 x 100 tiles): the
// triangle search with its funnel between random free tiles anywhere on the
// map, and the tile search between random tiles at most 20 apart; each on the
// bare map and with 150 buildings standing (their footprints cut into the
// mesh and occupy their tiles); and the same questions asked again, as jammed
// soldiers ask them; and a think tick's fresh roads solved ahead on 1, 2 and
// 4 threads.

#include <random>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchMap.h"
#include "engine/base/WorkerPool.h"

namespace {

// A ground soldier of the usual size, alone on the map.
class Walker : public MapUnit {
 public:
  int getUnitClass() const override { return kClassSoldier; }
  int getHp() const override { return 1; }
  bool isFlying() const override { return false; }
  bool canMove() const override { return true; }
  int getUnitStatus() const override { return 0; }
  int getFightStatus() const override { return 0; }
  bool hasPlayer() const override { return true; }
  int getTeam() const override { return 1; }
  engine::Vec2 getTile() const override { return {}; }
  engine::Rect getUseRect() const override { return {}; }
  engine::Rect getBlockRect() const override { return {}; }
  float getAgentRadius() const override { return 12; }
  bool isBuilding() const override { return false; }
  bool isBeforeBuildStart() const override { return false; }
  bool getHole(MapPolygon*) const override { return false; }
  void retainOnMap() override {}
  void releaseFromMap() override {}
};

struct Fixture {
  MapManager map;
  benchmap::Buildings buildings;
  std::vector<engine::Vec2> freeCentres;
  std::vector<std::pair<int, int>> freeTiles;

  bool load(benchmark::State& state, int buildingCount) {
    if (!benchmap::loadTwinRivers(map, state)) return false;
    benchmap::placeRandomBuildings(map, buildings, buildingCount);
    map.updateTriangles(&buildings);
    for (int i = 0; i < 100; ++i) {
      for (int j = 0; j < 100; ++j) {
        const TileData* tile = map.getTileData(i, j);
        if (tile == nullptr || tile->block || tile->used) continue;
        freeCentres.push_back(map.tileCenter(i, j));
        freeTiles.push_back({i, j});
      }
    }
    state.counters["triangles"] = static_cast<double>(map.getTriangles().size());
    return true;
  }
};

// Mesh roads between `pairCount` random pairs of free tile centres, asked in turn.
void findRoadsInTurn(benchmark::State& state, int pairCount, unsigned seed) {
  Fixture f;
  if (!f.load(state, static_cast<int>(state.range(0)))) return;
  Walker walker;
  std::mt19937 rng(seed);
  std::uniform_int_distribution<size_t> pick(0, f.freeCentres.size() - 1);
  std::vector<std::pair<engine::Vec2, engine::Vec2>> pairs;
  for (int k = 0; k < pairCount; ++k) pairs.push_back({f.freeCentres[pick(rng)], f.freeCentres[pick(rng)]});
  std::vector<engine::Vec2> path;
  size_t next = 0;
  for (auto _ : state) {
    const auto& pair = pairs[next++ % pairs.size()];
    benchmark::DoNotOptimize(f.map.findRoad(path, pair.first, pair.second, &walker, false));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// Enough pairs that none is asked again before the road cache has forgotten
// it: every query is a search.
void BM_FindRoadRandomPairs(benchmark::State& state) { findRoadsInTurn(state, 1 << 16, 11); }
BENCHMARK(BM_FindRoadRandomPairs)->ArgName("buildings")->Arg(0)->Arg(150);

// Jammed soldiers asking again for the roads they have: 256 soldiers' questions
// repeated in turn over the same mesh, answered from the road cache.
void BM_FindRoadAskedAgain(benchmark::State& state) { findRoadsInTurn(state, 256, 13); }
BENCHMARK(BM_FindRoadAskedAgain)->ArgName("buildings")->Arg(0)->Arg(150);

// A think tick's worth of fresh mesh roads (200, as an order to two armies
// asks them), solved ahead on `threads` threads of a worker pool and taken in
// turn; on one thread each is searched when asked. Timed on the wall clock.
void BM_FindRoadsSolvedAhead(benchmark::State& state) {
  Fixture f;
  if (!f.load(state, 150)) return;
  const int threads = static_cast<int>(state.range(0));
  engine::WorkerPool pool(threads);
  f.map.setWorkerPool(&pool);
  Walker walker;
  std::mt19937 rng(14);
  std::uniform_int_distribution<size_t> pick(0, f.freeCentres.size() - 1);
  constexpr size_t kPerTick = 200;
  std::vector<RoadQuestion> questions;
  for (int k = 0; k < (1 << 16); ++k) {
    const engine::Vec2 from = f.freeCentres[pick(rng)];
    questions.push_back({from, f.freeCentres[pick(rng)], &walker, false});
  }
  std::vector<RoadQuestion> tick;
  std::vector<engine::Vec2> path;
  size_t next = 0;
  for (auto _ : state) {
    if (next + kPerTick > questions.size()) next = 0;
    const auto first = questions.begin() + static_cast<std::ptrdiff_t>(next);
    tick.assign(first, first + static_cast<std::ptrdiff_t>(kPerTick));
    next += kPerTick;
    f.map.prepareRoads(tick);
    for (const RoadQuestion& q : tick) benchmark::DoNotOptimize(f.map.findRoad(path, q.from, q.to, q.soldier, false));
    f.map.forgetPreparedRoads();
  }
  f.map.setWorkerPool(nullptr);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPerTick));
  state.counters["threads"] = threads;
}
BENCHMARK(BM_FindRoadsSolvedAhead)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_FindRoadPassAgentNearbyPairs(benchmark::State& state) {
  Fixture f;
  if (!f.load(state, static_cast<int>(state.range(0)))) return;
  Walker walker;
  std::mt19937 rng(12);
  std::uniform_int_distribution<size_t> pick(0, f.freeTiles.size() - 1);
  std::uniform_int_distribution<int> offset(-20, 20);
  std::vector<std::pair<engine::Vec2, engine::Vec2>> pairs;
  while (pairs.size() < 1024) {
    const auto from = f.freeTiles[pick(rng)];
    const int tx = from.first + offset(rng), ty = from.second + offset(rng);
    const TileData* goal = f.map.getTileData(tx, ty);
    if (goal == nullptr || goal->block) continue;
    pairs.push_back({f.map.tileCenter(from.first, from.second), f.map.tileCenter(tx, ty)});
  }
  std::vector<engine::Vec2> path;
  size_t next = 0;
  for (auto _ : state) {
    const auto& pair = pairs[next++ % pairs.size()];
    benchmark::DoNotOptimize(f.map.findRoadPassAgent(path, pair.first, pair.second, &walker, false));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_FindRoadPassAgentNearbyPairs)->ArgName("buildings")->Arg(0)->Arg(150);

}  // namespace
