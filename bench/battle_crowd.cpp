// One logic frame of the crowd on the two-player map (Twin Rivers, 100 x 100
// tiles): every soldier sets its preferred velocity toward its goal, then the
// simulator steps once. 60 buildings stand as obstacles (their footprints on
// the tiles), the map's own obstacle polygons with their areas. The soldiers
// walk between free tiles about ten tiles apart, so many pass each other.
// Counters: the allocations of one frame once warm (the map's occupancy lists
// included), the neighbours an agent finds on average and the soldiers per
// hundred free tiles of their ground.
//
// BM_CrowdFrame spreads every count over the whole map, so the soldiers per
// tile grow with the count (and with them the candidates of each agent's tile
// scan). BM_CrowdFrameSameDensity keeps the density of 600 soldiers on the
// whole map: n soldiers walk on the n / 600 share of the free tiles nearest
// the map's middle, so its growth is the algorithm's at a fixed density.
//
// The soldiers walk straight at their goals, without roads: many end up
// pressed against a river bank or a building and stand there for good (after
// the warm-up most of them stand still, and more with every frame run). The
// Moving cases keep them walking as soldiers on their roads do: each goal is
// one the straight way to which crosses free tiles only, and a soldier slower
// than a quarter of its speed for one second (jammed) gets a new goal.
// Counter moving_share: the soldiers at a quarter of their speed or more.
//
// Timed per frame: the walk's goals and preferred velocities, the simulator's
// step (with the soldiers' tile updates), and the walk's bookkeeping after it
// (jammed soldiers, the counters) in one pass over the soldiers.
//
// Counters warm_state_high and warm_state_low: the two halves of the crowd's
// digest (crowdtest::crowdDigest: positions, velocities and neighbour lists)
// after the warm-up, the same for every build that steps the crowd alike.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchAllocations.h"
#include "BenchMap.h"
#include "battle/crowd/CrowdTestKit.h"
#include "battle/map/TileData.h"

namespace {

using crowdtest::TestSoldier;
using RVO::Vector2;

constexpr int kBuildings = 60;
constexpr float kSpeed = 105.0f;  // 1.5 tiles per second
constexpr int kWarmFrames = 400;
constexpr int kFullMapSoldiers = 600;  // the density of the SameDensity cases
constexpr float kMovingSpeedSq = kSpeed * kSpeed / 16.0f;  // a quarter of the speed, squared
constexpr int kJammedFrames = 40;                            // one second

struct Crowd {
  MapManager map;
  benchmap::Buildings buildings;
  RVO::RVOSimulator sim;
  std::vector<std::unique_ptr<TestSoldier>> soldiers;
  std::vector<Vector2> goals;
  std::vector<int> jammedFrames;  // frames each soldier has been slower than a quarter of its speed
  bool replanJammed = false;
  std::vector<Vector2> freeCentres;
  std::vector<Vector2> ground;  // the free tile centres the soldiers start on and walk to
  std::vector<uint8_t> freeTiles;  // [x * N + y]: neither blocked nor used (the buildings stand for good)
  std::mt19937 rng{29};
  uint64_t warmDigest = 0;  // crowdtest::crowdDigest after the warm-up

  // A building's footprint diamond as a crowd obstacle, its index on its tiles.
  void addBuildingObstacle(int x, int y, int size) {
    std::vector<Vector2> vertices;
    const int corners[4][2] = {{x, y}, {x, y + size}, {x + size, y + size}, {x + size, y}};
    for (const auto& c : corners) {
      const engine::Vec2 p = map.tileToPoint(engine::Vec2(float(c[0]), float(c[1])));
      vertices.emplace_back(p.x, p.y);
    }
    const int32_t index = sim.addObstacle(vertices, false);
    for (int i = x; i < x + size; ++i) {
      for (int j = y; j < y + size; ++j) map.setObstacleId(i, j, index);
    }
  }

  bool freeTileAt(const Vector2& p) const {
    const engine::Vec2 t = map.pointToTile(engine::Vec2(p.x, p.y));
    const int x = static_cast<int>(t.x), y = static_cast<int>(t.y), n = map.getTilesPerSide();
    return x >= 0 && y >= 0 && x < n && y < n && freeTiles[static_cast<size_t>(x) * n + y] != 0;
  }

  // Whether the straight way crosses free tiles only (sampled every 10 px).
  bool clearWay(const Vector2& from, const Vector2& to) const {
    const float length = crowdtest::distance(from, to);
    const int samples = static_cast<int>(length / 10.0f) + 1;
    for (int k = 1; k <= samples; ++k) {
      if (!freeTileAt(from + (to - from) * (static_cast<float>(k) / static_cast<float>(samples)))) return false;
    }
    return true;
  }

  Vector2 pickGoal(const Vector2& near) {
    // A free tile centre within about ten tiles; for walkers that replan, one
    // the straight way to which crosses no obstacle (tried 50 times).
    std::uniform_int_distribution<size_t> pick(0, ground.size() - 1);
    for (int tries = 0;; ++tries) {
      const Vector2 goal = ground[pick(rng)];
      if (crowdtest::distance(goal, near) >= 10.0f * 84.0f) continue;
      if (!replanJammed || tries >= 50 || clearWay(near, goal)) return goal;
    }
  }

  // The free tile centres nearest the map's middle tile, `share` of them.
  void keepMiddleShare(double share) {
    const engine::Vec2 middle = map.tileCenter(50, 50);
    std::vector<std::pair<float, size_t>> byDistance;
    for (size_t k = 0; k < freeCentres.size(); ++k) {
      byDistance.emplace_back(crowdtest::distance(freeCentres[k], Vector2(middle.x, middle.y)), k);
    }
    std::sort(byDistance.begin(), byDistance.end());
    const size_t kept = static_cast<size_t>(share * static_cast<double>(freeCentres.size()));
    ground.clear();
    for (size_t k = 0; k < kept && k < byDistance.size(); ++k) ground.push_back(freeCentres[byDistance[k].second]);
  }

  // `sameDensity`: on the share of the map that keeps kFullMapSoldiers' density;
  // `replan`: jammed soldiers get new goals.
  bool load(benchmark::State& state, int soldierCount, bool sameDensity, bool replan) {
    if (!benchmap::loadTwinRivers(map, state)) return false;
    sim.setMap(&map);
    sim.setTimeStep(crowdtest::kFrameSeconds);
    for (const MapPolygon& polygon : map.getObstacles()) {
      std::vector<Vector2> vertices;
      for (const MapIntPoint& p : polygon) vertices.emplace_back(float(p.x), float(p.y));
      sim.addObstacle(vertices, true);
    }
    while (static_cast<int>(buildings.standing.size()) < kBuildings) {
      const int size = 2 + static_cast<int>(rng() % 2);
      const int x = static_cast<int>(rng() % 100), y = static_cast<int>(rng() % 100);
      if (!benchmap::areaFree(map, x, y, size)) continue;
      map.updateMap(&benchmap::addBuilding(buildings, map, x, y, size), true);
      addBuildingObstacle(x, y, size);
    }
    freeTiles.assign(static_cast<size_t>(map.getTilesPerSide()) * map.getTilesPerSide(), 0);
    for (int i = 0; i < 100; ++i) {
      for (int j = 0; j < 100; ++j) {
        const TileData* tile = map.getTileData(i, j);
        if (tile == nullptr || tile->block || tile->used) continue;
        freeTiles[static_cast<size_t>(i) * map.getTilesPerSide() + j] = 1;
        const engine::Vec2 c = map.tileCenter(i, j);
        freeCentres.emplace_back(c.x, c.y);
      }
    }
    replanJammed = replan;
    ground = freeCentres;
    if (sameDensity) keepMiddleShare(std::min(1.0, double(soldierCount) / double(kFullMapSoldiers)));
    std::uniform_int_distribution<size_t> pick(0, ground.size() - 1);
    for (int k = 0; k < soldierCount; ++k) {
      const Vector2 at = ground[pick(rng)];
      soldiers.push_back(std::make_unique<TestSoldier>(map, 10001 + k, 1 + k % 2, at));
      sim.addAgent(soldiers.back().get());
      goals.push_back(pickGoal(at));
      jammedFrames.push_back(0);
    }
    for (int frame = 0; frame < kWarmFrames; ++frame) step(nullptr);
    warmDigest = crowdtest::crowdDigest(sim);
    return true;
  }

  struct Counts {
    size_t neighbours = 0;
    size_t moving = 0;
  };

  // One frame; `counts` (may be null) adds the frame's neighbours and movers.
  void step(Counts* counts) {
    for (size_t k = 0; k < soldiers.size(); ++k) {
      TestSoldier& soldier = *soldiers[k];
      // The rest of the way measured once: arrival (within 2 px) and the
      // preferred velocity (crowdtest::toward's) both use it.
      Vector2 rest = goals[k] - soldier.getPositionAgent();
      float length = RVO::abs(rest);
      if (length <= 2.0f) {
        goals[k] = pickGoal(soldier.getPositionAgent());
        rest = goals[k] - soldier.getPositionAgent();
        length = RVO::abs(rest);
      }
      soldier.setMaxSpeed(kSpeed);
      soldier.setPrefVelocity(length <= kSpeed * crowdtest::kFrameSeconds ? rest / crowdtest::kFrameSeconds
                                                                          : rest / length * kSpeed);
    }
    sim.doStep();
    if (counts == nullptr && !replanJammed) return;
    for (size_t k = 0; k < soldiers.size(); ++k) {
      const TestSoldier& soldier = *soldiers[k];
      const bool slow = RVO::absSq(soldier.getVelocity()) < kMovingSpeedSq;
      if (counts != nullptr) {
        counts->neighbours += soldier.getAgentNeighbors().size();
        counts->moving += slow ? 0 : 1;
      }
      if (!replanJammed) continue;
      jammedFrames[k] = slow ? jammedFrames[k] + 1 : 0;
      if (jammedFrames[k] >= kJammedFrames) {
        goals[k] = pickGoal(soldier.getPositionAgent());
        jammedFrames[k] = 0;
      }
    }
  }
};

void runCrowdFrames(benchmark::State& state, bool sameDensity, bool replan) {
  Crowd crowd;
  if (!crowd.load(state, static_cast<int>(state.range(0)), sameDensity, replan)) return;
  const uint64_t allocationsBefore = benchalloc::allocations.load();
  Crowd::Counts counts;
  for (auto _ : state) crowd.step(&counts);
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(benchalloc::allocations.load() - allocationsBefore) / frames;
  state.counters["neighbours_per_agent"] = static_cast<double>(counts.neighbours) / frames / double(crowd.soldiers.size());
  state.counters["obstacles"] = static_cast<double>(crowd.sim.getObstacles().size());
  state.counters["per_100_tiles"] = 100.0 * double(crowd.soldiers.size()) / double(crowd.ground.size());
  state.counters["moving_share"] = static_cast<double>(counts.moving) / frames / double(crowd.soldiers.size());
  state.counters["warm_state_high"] = static_cast<double>(crowd.warmDigest >> 32);
  state.counters["warm_state_low"] = static_cast<double>(crowd.warmDigest & 0xffffffffu);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_CrowdFrame(benchmark::State& state) { runCrowdFrames(state, false, false); }
void BM_CrowdFrameSameDensity(benchmark::State& state) { runCrowdFrames(state, true, false); }
void BM_CrowdFrameMoving(benchmark::State& state) { runCrowdFrames(state, false, true); }
void BM_CrowdFrameMovingSameDensity(benchmark::State& state) { runCrowdFrames(state, true, true); }
BENCHMARK(BM_CrowdFrame)->ArgName("soldiers")->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdFrameSameDensity)->ArgName("soldiers")->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdFrameMoving)->ArgName("soldiers")->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdFrameMovingSameDensity)->ArgName("soldiers")->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace
