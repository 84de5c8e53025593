// The packaged maps: the test ground (map 2), the two-player map (1001), the
// four-player map (1002) and the six-player map (1003), made at build time
// from their descriptions. Their polygons and tile flags
// agree, their meshes are sound, and roads exist exactly between points of
// the same walkable region.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "MapTestSupport.h"
#include "battle/map/MapManager.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

namespace {

using engine::Vec2;

// Swaps the search paths of the process-wide FileUtils for the build's resource folder alone while
// a test runs. The singleton outlives the fixture, so the earlier list has to be put back or it
// would leak into later tests.
class PackagedMap : public ::testing::Test {
 protected:
  void SetUp() override {
    resources_ = testsupport::buildResources();
    ASSERT_FALSE(resources_.empty()) << "the build's Resources/mapData folder was not found";
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // Has to be read before the next call replaces the list.
    saved_ = files.getSearchPaths();
    files.setSearchPaths({resources_});
  }
  void TearDown() override { engine::FileUtils::getInstance().setSearchPaths(saved_); }

  // The walkable region holding the point, −1 off the mesh.
  static int regionAt(const MapManager& map, const Vec2& p) {
    const std::vector<NavTriangle>& triangles = map.getTriangles();
    for (size_t k = 0; k < triangles.size(); ++k) {
      // The first triangle holding the point decides, so a point on a shared edge goes to the
      // lower index.
      if (!MapManager::triContains(triangles[k], p)) continue;
      for (size_t r = 0; r < map.getRegions().size(); ++r) {
        const WalkRegion& region = map.getRegions()[r];
        // A region owns one consecutive run of triangles, end excluded: with firstTriangle 10 and
        // triangleCount 5 it holds 10 to 14.
        if (int(k) >= region.firstTriangle && int(k) < region.firstTriangle + region.triangleCount) return int(r);
      }
    }
    // Two points off the mesh would compare as the same region, so a comparison means something
    // only for points on it.
    return -1;
  }

  // Samples every leg at 33 evenly spaced points, both ends included: a leg 64 long is checked
  // every 2 units. A path of fewer than two points has no leg and passes.
  static bool roadStaysOnTheMesh(const MapManager& map, const std::vector<Vec2>& path) {
    for (size_t k = 0; k + 1 < path.size(); ++k) {
      for (int s = 0; s <= 32; ++s) {
        if (!maptest::meshCoversNear(map, path[k] + (path[k + 1] - path[k]) * (s / 32.0f))) return false;
      }
    }
    return true;
  }

  // Only `block` rules a tile out; one that merely blocks sight or standing is still listed. The
  // fixed row order matters, because the seeded picks are indices into this list.
  std::vector<Vec2> freeTileCentres(const MapManager& map) const {
    std::vector<Vec2> out;
    for (int i = 0; i < map.getTilesPerSide(); ++i) {
      for (int j = 0; j < map.getTilesPerSide(); ++j) {
        const TileData* tile = map.getTileData(i, j);
        if (tile != nullptr && !tile->block) out.push_back(map.tileCenter(i, j));
      }
    }
    return out;
  }

  // Expected to end in a separator, since "mapData/" is appended to it directly.
  std::string resources_;
  std::vector<std::string> saved_;
};

TEST_F(PackagedMap, MapsHoldEveryKindOfTileAndAPublishRecord) {
  struct Case {
    int id, tilesPerSide;
    const char* name;
  };
  for (const Case& c : {Case{2, 20, "Test Ground"}, Case{1001, 100, "Twin Rivers"}, Case{1002, 120, "Crossing"},
                        Case{1003, 140, "Hexfield"}}) {
    MapManager map;
    map.init(c.id);
    // Fatal, because the loops below take their bounds from the expected size.
    ASSERT_EQ(map.getTilesPerSide(), c.tilesPerSide) << c.id;
    EXPECT_FALSE(map.getObstacles().empty());
    int blocked = 0, noStand = 0, sight = 0, sightOnly = 0;
    for (int i = 0; i < c.tilesPerSide; ++i) {
      for (int j = 0; j < c.tilesPerSide; ++j) {
        const TileData* tile = map.getTileData(i, j);
        if (tile == nullptr) continue;
        blocked += tile->block;
        noStand += tile->noStand;
        sight += tile->viewBlock;
        // Tiles that block sight but not walking. With 30 sight-blocking tiles of which 5 are
        // free, 30 > 5 shows that some blocked tiles hide what is behind them too.
        sightOnly += tile->viewBlock && !tile->block ? 1 : 0;
        if (tile->block) {
          EXPECT_TRUE(tile->used && tile->fixedUsed);
        }
      }
    }
    EXPECT_GT(blocked, 0) << c.id;
    EXPECT_GT(noStand, 0) << c.id;
    EXPECT_GT(sightOnly, 0) << c.id;
    EXPECT_GT(sight, sightOnly) << c.id << ": some obstacles hide what lies behind them";
    std::string publish;
    ASSERT_TRUE(engine::FileUtils::getInstance().getContents(
        resources_ + "mapData/" + std::to_string(c.id) + ".publishData", &publish));
    EXPECT_NE(publish.find(c.name), std::string::npos) << publish;
  }
}

// Compares mesh and flags both ways at each tile centre: a free tile must be covered and a blocked
// one must not.
TEST_F(PackagedMap, PolygonsCoverExactlyTheBlockedTiles) {
  for (int id : {2, 1001, 1002, 1003}) {
    SCOPED_TRACE(id);
    MapManager map;
    map.init(id);
    // Builds the mesh with no units on it, so only the map's own obstacles shape it.
    map.updateTriangles(nullptr);
    ASSERT_EQ(maptest::checkMesh(map), "");
    for (int i = 0; i < map.getTilesPerSide(); ++i) {
      for (int j = 0; j < map.getTilesPerSide(); ++j) {
        const TileData* tile = map.getTileData(i, j);
        if (tile == nullptr) continue;
        EXPECT_EQ(maptest::meshCovers(map, map.tileCenter(i, j)), tile->block == 0) << i << "," << j;
      }
    }
  }
}

TEST_F(PackagedMap, TestGroundRoadsExistExactlyWithinARegion) {
  MapManager map;
  map.init(2);
  map.updateTriangles(nullptr);
  ASSERT_EQ(map.getRegions().size(), 2u) << "the walled pocket is a region of its own";
  // Also fails if both points are off the mesh, as both would then give −1.
  EXPECT_NE(regionAt(map, map.tileCenter(7, 10)), regionAt(map, map.tileCenter(15, 10)));
  const std::vector<Vec2> centres = freeTileCentres(map);
  std::mt19937 rng(2);
  // The upper end is inclusive, hence the − 1.
  std::uniform_int_distribution<size_t> pick(0, centres.size() - 1);
  maptest::FakeUnit point;  // radius 0: every opening is wide enough
  point.radius = 0;
  maptest::FakeUnit soldier;
  soldier.radius = 10;
  std::vector<Vec2> path, again;
  int connected = 0, separated = 0;
  for (int k = 0; k < 400; ++k) {
    const Vec2 from = centres[pick(rng)], to = centres[pick(rng)];
    const bool sameRegion = regionAt(map, from) == regionAt(map, to);
    const int result = map.findRoad(path, from, to, &point, false);
    // Holds both ways only because the radius is 0: a road must be found within a region and must
    // not be across two.
    EXPECT_EQ(result == 0, sameRegion) << from.x << "," << from.y << " -> " << to.x << "," << to.y;
    (sameRegion ? connected : separated) += 1;
    if (result == 0) {
      EXPECT_EQ(path.front(), from);
      EXPECT_EQ(path.back(), to);
    }
    // Result 1 also comes with a path, but its end is not compared with `to`; it only has to stay
    // on the mesh.
    if (result == 0 || result == 1) {
      EXPECT_TRUE(roadStaysOnTheMesh(map, path))
          << "result " << result << " from " << from.x << "," << from.y << " to " << to.x << "," << to.y;
    }

    // Checked one way only: a radius of 10 may not fit through an opening, so a failure inside one
    // region is allowed.
    const int soldierResult = map.findRoad(path, from, to, &soldier, false);
    if (soldierResult == 0) {
      EXPECT_TRUE(sameRegion);
    }
    if (soldierResult == 0 || soldierResult == 1) {
      EXPECT_TRUE(roadStaysOnTheMesh(map, path));
    }
    // Asked again after the path was filled, so anything an earlier search leaves behind must not
    // change the answer.
    map.findRoad(again, from, to, &soldier, false);
    EXPECT_EQ(again, path) << "the same query gives the same road";
  }
  // Guards against a lopsided draw: both outcomes must have come up among the 400 pairs.
  EXPECT_GT(connected, 100);
  EXPECT_GT(separated, 5);
  // The mesh must still be sound after 1,200 searches.
  EXPECT_EQ(maptest::checkMesh(map), "");
}

TEST_F(PackagedMap, TwoPlayerMapConnectsBothBases) {
  MapManager map;
  map.init(1001);
  map.updateTriangles(nullptr);
  ASSERT_EQ(map.getRegions().size(), 1u);
  maptest::FakeUnit soldier;
  soldier.radius = 16;
  std::vector<Vec2> path;
  const Vec2 left = map.tileCenter(32, 67), right = map.tileCenter(67, 32);
  // Fatal, since front() and back() below need a path with points in it.
  ASSERT_EQ(map.findRoad(path, left, right, &soldier, true), 0);
  EXPECT_EQ(path.front(), left);
  EXPECT_EQ(path.back(), right);
  EXPECT_TRUE(roadStaysOnTheMesh(map, path));
  // Roads between random free tiles stay on the ground and repeat exactly.
  const std::vector<Vec2> centres = freeTileCentres(map);
  std::mt19937 rng(1001);
  std::uniform_int_distribution<size_t> pick(0, centres.size() - 1);
  std::vector<Vec2> again;
  int found = 0;
  for (int k = 0; k < 100; ++k) {
    const Vec2 from = centres[pick(rng)], to = centres[pick(rng)];
    const int result = map.findRoad(path, from, to, &soldier, false);
    found += result == 0 ? 1 : 0;
    if (result == 0 || result == 1) {
      EXPECT_TRUE(roadStaysOnTheMesh(map, path));
    }
    map.findRoad(again, from, to, &soldier, false);
    EXPECT_EQ(again, path);
  }
  // At most nine may fail: a single region promises a way through, not one wide enough for radius
  // 16.
  EXPECT_GT(found, 90);
}

TEST_F(PackagedMap, FourAndSixPlayerMapsConnectEveryBase) {
  struct Case {
    int id;
    std::vector<std::pair<int, int>> bases;
  };
  const Case cases[] = {
      {1002, {{37, 82}, {82, 37}, {37, 37}, {82, 82}}},
      {1003, {{95, 45}, {104, 79}, {79, 104}, {44, 94}, {35, 60}, {60, 35}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    MapManager map;
    map.init(c.id);
    map.updateTriangles(nullptr);
    ASSERT_EQ(map.getRegions().size(), 1u);
    maptest::FakeUnit soldier;
    soldier.radius = 16;
    std::vector<Vec2> path;
    for (const auto& [fromX, fromY] : c.bases) {
      // Takes ordered pairs, so each road is searched in both directions: 12 for four bases, 30
      // for six.
      for (const auto& [toX, toY] : c.bases) {
        const Vec2 from = map.tileCenter(fromX, fromY), to = map.tileCenter(toX, toY);
        if (from == to) continue;
        ASSERT_EQ(map.findRoad(path, from, to, &soldier, true), 0);
        EXPECT_EQ(path.back(), to);
        EXPECT_TRUE(roadStaysOnTheMesh(map, path));
      }
    }
  }
}

}  // namespace
