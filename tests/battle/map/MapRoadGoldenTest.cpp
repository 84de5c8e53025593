// Roads on the two-player map over a fixed set of 10,000 queries per search,
// on the bare map and with 150 buildings and 60 soldiers on it, folded into
// one checksum per set. The sets mix free tile centres, arbitrary points (off
// the mesh, inside obstacles), mesh vertices and points on shared edges (held
// by several triangles), radii and the exact-only switch. A faster search must
// answer every query exactly as the checksums recorded: same result codes,
// same points, bit for bit. One set crosses the map as two armies do, each
// soldier from its block toward its own point on the far base; another asks
// again from points drifting around a start toward the same road end, as
// jammed soldiers do (a search reused for such questions must give the same
// roads).
//
// The road sets are asked once with every road searched when asked, and once
// solved ahead on four threads a tick's worth at a time (as a think tick's
// soldiers ask them) and taken in the order asked: the same checksums.
//
// The navigation meshes themselves are folded the same way (triangles, links,
// measures and the regions that went in): the bare map's, among forty and
// among 150 buildings, and of irregular footprints overlapping at every angle,
// rebuilt after each one is put down. A faster rebuild must give the same
// mesh, triangle for triangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "MapTestSupport.h"
#include "battle/map/MapManager.h"
#include "engine/base/WorkerPool.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

namespace {

using engine::Vec2;
using maptest::FakeUnit;

constexpr int kQueries = 10000;
// Questions solved ahead together, as a think tick of many soldiers asks them.
constexpr size_t kQuestionsPerTick = 200;

// FNV-1a over the results: independent of the state hash's function.
class Checksum {
 public:
  void add(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
      hash_ ^= (value >> shift) & 0xffu;
      hash_ *= 0x100000001b3ULL;
    }
  }
  void add(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    add(bits);
  }
  void add(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    add(static_cast<uint32_t>(bits));
    add(static_cast<uint32_t>(bits >> 32));
  }
  void add(const Vec2& p) {
    uint32_t bits[2];
    std::memcpy(&bits[0], &p.x, 4);
    std::memcpy(&bits[1], &p.y, 4);
    add(bits[0]);
    add(bits[1]);
  }
  void addRoad(int result, const std::vector<Vec2>& path) {
    add(static_cast<uint32_t>(result));
    add(static_cast<uint32_t>(path.size()));
    for (const Vec2& p : path) add(p);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// A mesh road question of a soldier of some radius.
struct Asked {
  Vec2 from;
  Vec2 to;
  float radius = 0;
  bool exactOnly = false;
};

class RoadGolden : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string resources = testsupport::buildResources();
    ASSERT_FALSE(resources.empty()) << "the build's Resources/mapData folder was not found";
    engine::FileUtils& files = engine::FileUtils::getInstance();
    saved_ = files.getSearchPaths();
    files.setSearchPaths({resources});
    map.init(1001);
    ASSERT_EQ(map.getTilesPerSide(), 100);
  }
  void TearDown() override {
    for (FakeUnit& unit : placed_) map.updateMap(&unit, false);
    engine::FileUtils::getInstance().setSearchPaths(saved_);
  }

  bool areaFree(int x0, int y0, int size) const {
    for (int i = x0 - 1; i <= x0 + size; ++i) {
      for (int j = y0 - 1; j <= y0 + size; ++j) {
        const TileData* tile = map.getTileData(i, j);
        if (tile == nullptr || tile->block || tile->used) return false;
      }
    }
    return true;
  }

  // 150 buildings of two or three tiles a side with a free tile between them,
  // then 60 soldiers of both teams, some of them unable to move.
  void placeUnits() {
    placed_.reserve(210);
    std::mt19937 rng(150);
    while (placed_.size() < 150) {
      const int size = 2 + static_cast<int>(rng() % 2);
      const int x = static_cast<int>(rng() % 100), y = static_cast<int>(rng() % 100);
      if (!areaFree(x, y, size)) continue;
      placed_.push_back(maptest::buildingOn(map, x, y, x + size, y + size));
      map.updateMap(&placed_.back(), true);
    }
    while (placed_.size() < 210) {
      const int x = static_cast<int>(rng() % 100), y = static_cast<int>(rng() % 100);
      if (!areaFree(x, y, 1)) continue;
      FakeUnit soldier;
      soldier.team = 1 + static_cast<int>(placed_.size() % 2);
      soldier.movable = placed_.size() % 3 != 0;
      soldier.tile = Vec2(x + 0.5f, y + 0.5f);
      soldier.useRect = engine::Rect(float(x), float(y), 1, 1);
      soldier.blockRect = soldier.useRect;
      placed_.push_back(soldier);
      map.updateMap(&placed_.back(), true);
    }
    for (FakeUnit& unit : placed_) units.units.push_back(&unit);
  }

  std::vector<Vec2> freeCentres() const {
    std::vector<Vec2> out;
    for (int i = 0; i < 100; ++i) {
      for (int j = 0; j < 100; ++j) {
        const TileData* tile = map.getTileData(i, j);
        if (tile != nullptr && !tile->block && !tile->used) out.push_back(map.tileCenter(i, j));
      }
    }
    return out;
  }

  // The questions asked in order, folded into the checksum. With a pool they
  // are solved ahead on it `perTick` at a time, each batch before its questions
  // are asked.
  void askAll(const std::vector<Asked>& questions, size_t perTick, Checksum& checksum) {
    std::vector<FakeUnit> soldiers(questions.size());
    for (size_t k = 0; k < questions.size(); ++k) soldiers[k].radius = questions[k].radius;
    std::vector<Vec2> path;
    std::vector<RoadQuestion> tick;
    for (size_t first = 0; first < questions.size(); first += perTick) {
      const size_t end = std::min(questions.size(), first + perTick);
      if (pool_ != nullptr) {
        tick.clear();
        for (size_t k = first; k < end; ++k) {
          tick.push_back({questions[k].from, questions[k].to, &soldiers[k], questions[k].exactOnly});
        }
        map.prepareRoads(tick);
      }
      for (size_t k = first; k < end; ++k) {
        const int result = map.findRoad(path, questions[k].from, questions[k].to, &soldiers[k], questions[k].exactOnly);
        checksum.addRoad(result, path);
      }
      map.forgetPreparedRoads();
    }
  }

  // Searches on `threads` threads from now on (1: each road when asked).
  void useThreads(int threads) {
    pool_ = threads > 1 ? std::make_unique<engine::WorkerPool>(threads) : nullptr;
    map.setWorkerPool(pool_.get());
  }

  // Mesh searches between points of four kinds, with four radii.
  uint64_t meshChecksum() {
    const std::vector<Vec2> centres = freeCentres();
    const std::vector<NavTriangle>& triangles = map.getTriangles();
    std::mt19937 rng(10000);
    const auto pick = [&rng](size_t count) { return static_cast<size_t>(rng() % count); };
    const auto anyPoint = [&rng] {
      const float x = static_cast<float>(rng() % 3900) - 200.0f, y = static_cast<float>(rng() % 2500) - 200.0f;
      return Vec2(x, y);
    };
    const float radii[4] = {8, 12, 16, 24};
    std::vector<Asked> questions;
    for (int k = 0; k < kQueries; ++k) {
      Vec2 from, to = centres[pick(centres.size())];
      switch (k % 4) {
        case 0: from = centres[pick(centres.size())]; break;
        case 1: {
          from = anyPoint();
          to = anyPoint();
          break;
        }
        case 2: from = triangles[pick(triangles.size())].point[pick(3)]; break;
        default: {
          const NavTriangle& t = triangles[pick(triangles.size())];
          const int edge = static_cast<int>(pick(3));
          from = (t.point[(edge + 1) % 3] + t.point[(edge + 2) % 3]) * 0.5f;
          break;
        }
      }
      questions.push_back({from, to, radii[k % 4 == 0 ? (k / 4) % 4 : k % 4], k % 3 == 0});
    }
    Checksum checksum;
    askAll(questions, kQuestionsPerTick, checksum);
    return checksum.value();
  }

  // The first soldiers of the two armies jammed on their way: each asks
  // again and again from points drifting around its start (a few points
  // away, on every side) toward the end of its first road, as a soldier
  // pressed by a crowd replans.
  uint64_t jammedChecksum() {
    const std::vector<std::vector<Vec2>> starts = armyStarts();
    const int bases[2][2] = {{74, 26}, {26, 74}};
    const float radii[3] = {8, 12, 24};
    Checksum checksum;
    std::vector<Vec2> path;
    for (int side = 0; side < 2; ++side) {
      for (size_t i = 0; i < 40; ++i) {
        const float tx = static_cast<float>(bases[side][0] - 5 + static_cast<int>(i % 10)) + 0.5f;
        const float ty = static_cast<float>(bases[side][1] - 5 + static_cast<int>(i / 10)) + 0.5f;
        FakeUnit soldier;
        soldier.radius = radii[i % 5 == 4 ? 2 : i % 2];
        const Vec2 start = starts[static_cast<size_t>(side)][i];
        const int result = map.findRoad(path, start, map.tileToPoint(Vec2(tx, ty)), &soldier, false);
        checksum.addRoad(result, path);
        if (path.empty()) continue;
        const Vec2 end = path.back();
        std::vector<Asked> again;
        for (int k = 1; k <= 24; ++k) {
          const float turn = static_cast<float>(k) * 0.7f, reach = static_cast<float>(k) * 0.25f;
          const Vec2 from = start + Vec2(reach * (k % 4 < 2 ? 1.0f : -1.0f) * (0.5f + 0.02f * turn),
                                         reach * (k % 3 == 0 ? -0.5f : 0.75f));
          again.push_back({from, end, soldier.radius, k % 5 == 0});
        }
        askAll(again, again.size(), checksum);
      }
    }
    return checksum.value();
  }

  // 100 free tiles nearest each side's middle, ring by ring.
  std::vector<std::vector<Vec2>> armyStarts() const {
    std::vector<std::vector<Vec2>> starts(2);
    const int seeds[2][2] = {{40, 60}, {60, 40}};
    for (size_t side = 0; side < 2; ++side) {
      for (int ring = 0; ring < 30 && starts[side].size() < 100; ++ring) {
        for (int i = -ring; i <= ring && starts[side].size() < 100; ++i) {
          for (int j = -ring; j <= ring && starts[side].size() < 100; ++j) {
            if (std::max(std::abs(i), std::abs(j)) != ring) continue;
            const int x = seeds[side][0] + i, y = seeds[side][1] + j;
            const TileData* tile = map.getTileData(x, y);
            if (tile != nullptr && !tile->block && !tile->used) starts[side].push_back(map.tileCenter(x, y));
          }
        }
      }
    }
    return starts;
  }

  // Two armies of 100 crossing the map as the fight benchmark's first order
  // sends them: each soldier from a free tile of a block beside its side's
  // middle to its own point of a 10 x 10 block on the far base (points in
  // buildings included), with the radii of the kinds; each question asked a
  // second time, as a jammed soldier asks again.
  uint64_t armiesChecksum() {
    const std::vector<std::vector<Vec2>> starts = armyStarts();
    const int bases[2][2] = {{74, 26}, {26, 74}};  // each side's target: the other's base
    const float radii[3] = {8, 12, 24};
    std::vector<Asked> questions;
    for (int pass = 0; pass < 2; ++pass) {
      for (int side = 0; side < 2; ++side) {
        for (size_t i = 0; i < starts[static_cast<size_t>(side)].size(); ++i) {
          const float tx = static_cast<float>(bases[side][0] - 5 + static_cast<int>(i % 10)) + 0.5f;
          const float ty = static_cast<float>(bases[side][1] - 5 + static_cast<int>(i / 10)) + 0.5f;
          questions.push_back({starts[static_cast<size_t>(side)][i], map.tileToPoint(Vec2(tx, ty)),
                               radii[i % 5 == 4 ? 2 : i % 2], false});
        }
      }
    }
    Checksum checksum;
    askAll(questions, kQuestionsPerTick, checksum);
    return checksum.value();
  }

  // Tile searches from free tiles to tiles up to 22 apart (the far ones are
  // refused), blocked and occupied ends included.
  uint64_t tileChecksum() {
    const std::vector<Vec2> centres = freeCentres();
    std::mt19937 rng(20000);
    Checksum checksum;
    std::vector<Vec2> path;
    for (int k = 0; k < kQueries; ++k) {
      const Vec2 from = centres[rng() % centres.size()];
      const Vec2 tile = map.pointToTile(from);
      const int dx = static_cast<int>(rng() % 45) - 22, dy = static_cast<int>(rng() % 45) - 22;
      const Vec2 to = map.tileCenter(static_cast<int>(tile.x) + dx, static_cast<int>(tile.y) + dy);
      FakeUnit soldier;
      soldier.team = 1 + k % 2;
      const int result = map.findRoadPassAgent(path, from, to, &soldier, false);
      checksum.addRoad(result, path);
    }
    return checksum.value();
  }

  // Every triangle (vertices, points, links, boundary marks, measures) and
  // every region (what it triangulated, how narrowed, its triangle range).
  uint64_t meshShape() const {
    Checksum checksum;
    const std::vector<NavTriangle>& triangles = map.getTriangles();
    checksum.add(static_cast<uint32_t>(triangles.size()));
    for (const NavTriangle& t : triangles) {
      for (int i = 0; i < 3; ++i) {
        checksum.add(static_cast<uint32_t>(t.vertexId[i]));
        checksum.add(t.point[i]);
        checksum.add(static_cast<uint32_t>(t.neighbor[i] == nullptr ? -1 : t.neighbor[i] - triangles.data()));
        checksum.add(static_cast<uint32_t>(t.constrained[i]));
        checksum.add(t.edgeLength[i]);
      }
      checksum.add(t.wallClearance);
    }
    for (const WalkRegion& region : map.getRegions()) {
      checksum.add(static_cast<uint32_t>(region.firstTriangle));
      checksum.add(static_cast<uint32_t>(region.triangleCount));
      checksum.add(static_cast<uint32_t>(region.triangulated) | static_cast<uint32_t>(region.narrowedBy) << 1);
      checksum.add(static_cast<uint32_t>(region.holes.size()));
      for (const WalkRegion::Point& p : region.outline) checksum.add(p.x), checksum.add(p.y);
      for (const auto& hole : region.holes) {
        checksum.add(static_cast<uint32_t>(hole.size()));
        for (const WalkRegion::Point& p : hole) checksum.add(p.x), checksum.add(p.y);
      }
    }
    return checksum.value();
  }

  // Forty buildings of three tiles a side on a lattice over the middle.
  void placeLattice() {
    placed_.reserve(40);
    for (int k = 0; placed_.size() < 40 && k < 400; ++k) {
      const int x = 22 + (k * 7) % 56, y = 22 + (k * 13) % 56;
      if (!areaFree(x, y, 3)) continue;
      placed_.push_back(maptest::buildingOn(map, x, y, x + 3, y + 3));
      map.updateMap(&placed_.back(), true);
    }
    for (FakeUnit& unit : placed_) units.units.push_back(&unit);
  }

  // Footprints of 3 to 9 corners at random angles and sizes crowded into the
  // map's middle, so they overlap in every way; the mesh is rebuilt after
  // each one and every mesh folded into the checksum.
  uint64_t overlappingFootprints() {
    std::mt19937 rng(49);
    std::vector<FakeUnit> footprints(60);
    Checksum checksum;
    for (size_t k = 0; k < footprints.size(); ++k) {
      FakeUnit& footprint = footprints[k];
      footprint.unitClass = MapUnit::kClassBuilding;
      footprint.building = true;
      // The convex hull of 4 to 12 points in a box up to 300 points wide,
      // in whole points (a monotone chain, counter-clockwise).
      const int x0 = 1000 + static_cast<int>(rng() % 1400), y0 = 500 + static_cast<int>(rng() % 900);
      const int width = 40 + static_cast<int>(rng() % 260), height = 40 + static_cast<int>(rng() % 260);
      std::vector<MapIntPoint> points;
      for (int c = 4 + static_cast<int>(rng() % 9); c > 0; --c) {
        points.push_back({x0 + static_cast<int>(rng() % width), y0 + static_cast<int>(rng() % height)});
      }
      std::sort(points.begin(), points.end(),
                [](const MapIntPoint& a, const MapIntPoint& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
      const auto turn = [](const MapIntPoint& o, const MapIntPoint& a, const MapIntPoint& b) {
        return int64_t(a.x - o.x) * (b.y - o.y) - int64_t(a.y - o.y) * (b.x - o.x);
      };
      MapPolygon& hull = footprint.hole;
      for (int pass = 0; pass < 2; ++pass) {
        const size_t floor = hull.size();
        for (size_t i = 0; i < points.size(); ++i) {
          const MapIntPoint& p = points[pass == 0 ? i : points.size() - 1 - i];
          while (hull.size() >= floor + 2 && turn(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
          hull.push_back(p);
        }
        hull.pop_back();  // the next chain starts where this one ends
      }
      if (hull.size() < 3) continue;  // all points on one line
      units.units.push_back(&footprint);
      map.updateTriangles(&units);
      const uint64_t shape = meshShape();
      checksum.add(static_cast<uint32_t>(shape));
      checksum.add(static_cast<uint32_t>(shape >> 32));
    }
    units.units.clear();
    return checksum.value();
  }

  std::unique_ptr<engine::WorkerPool> pool_;  // outlives the map, which borrows it
  MapManager map;
  maptest::FakeUnits units;  // what placeUnits put on the map

 private:
  std::vector<std::string> saved_;
  std::vector<FakeUnit> placed_;  // reserved: `units` points into it
};

// The mesh roads, searched when asked (1) and solved ahead on four threads (4).
class RoadGoldenOnThreads : public RoadGolden, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    RoadGolden::SetUp();
    useThreads(GetParam());
  }
  // Every question that could be solved ahead was (the pool is used at all).
  void expectSolvedAhead() const {
    const MapManager::RoadStatistics& roads = map.getRoadStatistics();
    if (GetParam() > 1) {
      EXPECT_GT(roads.prepared, roads.asked / 4);
    } else {
      EXPECT_EQ(roads.solvedAhead, 0u);
    }
  }
};

TEST_P(RoadGoldenOnThreads, MeshRoadsOfTheBareMap) {
  map.updateTriangles(nullptr);
  EXPECT_EQ(meshChecksum(), 0x969069533ef29f85ull);
  EXPECT_EQ(maptest::checkMesh(map), "");
  expectSolvedAhead();
}

TEST_P(RoadGoldenOnThreads, MeshRoadsAmongBuildings) {
  placeUnits();
  map.updateTriangles(&units);
  EXPECT_EQ(meshChecksum(), 0xa2fb135092cecfccull);
  expectSolvedAhead();
}

TEST_P(RoadGoldenOnThreads, MeshRoadsOfTwoArmiesAmongBuildings) {
  placeUnits();
  map.updateTriangles(&units);
  EXPECT_EQ(armiesChecksum(), 0x5974ca54a2514b21ull);
  expectSolvedAhead();
}

TEST_P(RoadGoldenOnThreads, MeshRoadsOfJammedSoldiersAmongBuildings) {
  placeUnits();
  map.updateTriangles(&units);
  EXPECT_EQ(jammedChecksum(), 0x7b96a6dfdb77b20dull);
  expectSolvedAhead();
}

INSTANTIATE_TEST_SUITE_P(Threads, RoadGoldenOnThreads, ::testing::Values(1, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

TEST_F(RoadGolden, MeshOfTheBareMap) {
  map.updateTriangles(nullptr);
  EXPECT_EQ(meshShape(), 0x965ccf18cb34fe50ull);
}

TEST_F(RoadGolden, MeshAmongFortyBuildings) {
  placeLattice();
  map.updateTriangles(&units);
  EXPECT_EQ(meshShape(), 0x036ecea7533641e2ull);
}

TEST_F(RoadGolden, MeshAmong150Buildings) {
  placeUnits();
  map.updateTriangles(&units);
  EXPECT_EQ(meshShape(), 0x501d862b3682ee86ull);
}

TEST_F(RoadGolden, MeshesOfOverlappingFootprints) { EXPECT_EQ(overlappingFootprints(), 0xf392dd8976f0dd6aull); }

TEST_F(RoadGolden, TileRoadsOfTheBareMap) { EXPECT_EQ(tileChecksum(), 0xae9ebf31dd2316a2ull); }

TEST_F(RoadGolden, TileRoadsAmongBuildingsAndSoldiers) {
  placeUnits();
  EXPECT_EQ(tileChecksum(), 0xc112a0600a6cd307ull);
}

}  // namespace
