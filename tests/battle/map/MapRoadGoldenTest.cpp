// Roads on the two-player map over a fixed set of 10,000 queries per search,
// on the bare map and with 150 buildings and 60 soldiers on it, folded into
// one checksum per set. The sets mix free tile centres, arbitrary points (off
// the mesh, inside obstacles), mesh vertices and points on shared edges (held
// by several triangles), radii and the exact-only switch. A faster search must
// answer every query exactly as the checksums recorded: same result codes,
// same points, bit for bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "MapTestSupport.h"
#include "battle/map/MapManager.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

namespace {

using engine::Vec2;
using maptest::FakeUnit;

constexpr int kQueries = 10000;

// FNV-1a over the results: independent of the state hash's function.
class Checksum {
 public:
  void add(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
      hash_ ^= (value >> shift) & 0xffu;
      hash_ *= 0x100000001b3ULL;
    }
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
    Checksum checksum;
    std::vector<Vec2> path;
    const float radii[4] = {8, 12, 16, 24};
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
      FakeUnit soldier;
      soldier.radius = radii[k % 4 == 0 ? (k / 4) % 4 : k % 4];
      const int result = map.findRoad(path, from, to, &soldier, k % 3 == 0);
      checksum.addRoad(result, path);
    }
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

  MapManager map;
  maptest::FakeUnits units;  // what placeUnits put on the map

 private:
  std::vector<std::string> saved_;
  std::vector<FakeUnit> placed_;  // reserved: `units` points into it
};

TEST_F(RoadGolden, MeshRoadsOfTheBareMap) {
  map.updateTriangles(nullptr);
  EXPECT_EQ(meshChecksum(), 0x969069533ef29f85ull);
  EXPECT_EQ(maptest::checkMesh(map), "");
}

TEST_F(RoadGolden, MeshRoadsAmongBuildings) {
  placeUnits();
  map.updateTriangles(&units);
  EXPECT_EQ(meshChecksum(), 0xa2fb135092cecfccull);
}

TEST_F(RoadGolden, TileRoadsOfTheBareMap) { EXPECT_EQ(tileChecksum(), 0xae9ebf31dd2316a2ull); }

TEST_F(RoadGolden, TileRoadsAmongBuildingsAndSoldiers) {
  placeUnits();
  EXPECT_EQ(tileChecksum(), 0xc112a0600a6cd307ull);
}

}  // namespace
