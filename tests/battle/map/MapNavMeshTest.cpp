// The navigation mesh: what goes into the union and the triangulation, the
// regions and holes that come out, rebuilds on building changes, and the
// geometry helpers of the road search.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "MapTestSupport.h"
#include "battle/map/MapManager.h"
#include "support/LogCapture.h"

namespace {

using maptest::FakeUnit;
using maptest::FakeUnits;
using maptest::MapBytes;

// A 20 × 20 map with the obstacle over tiles (8..11, 8..11) (the map file
// example of the format).
using maptest::loadSmallMap;

// The triangles as plain numbers, for comparing two rebuilds.
std::vector<float> meshFingerprint(const MapManager& map) {
  // Each corner gives five numbers and each triangle fifteen, in the order the triangles are
  // stored. Equal fingerprints therefore mean the same triangles in the same order, not merely the
  // same ground.
  std::vector<float> out;
  const NavTriangle* base = map.getTriangles().data();
  for (const NavTriangle& t : map.getTriangles()) {
    for (int i = 0; i < 3; ++i) {
      out.push_back(t.point[i].x);
      out.push_back(t.point[i].y);
      out.push_back(static_cast<float>(t.vertexId[i]));
      // A neighbour is written as its index, because its address differs from map to map; -1
      // stands for an edge without a neighbour.
      out.push_back(t.neighbor[i] != nullptr ? static_cast<float>(t.neighbor[i] - base) : -1.0f);
      out.push_back(t.constrained[i] ? 1.0f : 0.0f);
    }
  }
  return out;
}

// A region owns one unbroken run of the triangle array, so the index alone decides: with
// firstTriangle 10 and triangleCount 4 it holds 10 to 13. The pointer must point into this map's
// own array; an index in no region gives -1.
int regionOf(const MapManager& map, const NavTriangle* t) {
  const int index = static_cast<int>(t - map.getTriangles().data());
  for (size_t r = 0; r < map.getRegions().size(); ++r) {
    const WalkRegion& region = map.getRegions()[r];
    if (index >= region.firstTriangle && index < region.firstTriangle + region.triangleCount) return static_cast<int>(r);
  }
  return -1;
}

TEST(MapNavMesh, SmallMapIsOneRegionAroundTheObstacle) {
  MapManager map;
  loadSmallMap(map);
  map.updateTriangles(nullptr);
  // The outline is the map's 700 × 420 points with a margin of 100 on each side.
  EXPECT_EQ(map.getOutline(), (MapPolygon{{-100, -100}, {800, -100}, {800, 520}, {-100, 520}}));
  ASSERT_EQ(map.getRegions().size(), 1u);
  EXPECT_EQ(map.getRegions()[0].holes.size(), 1u);
  EXPECT_EQ(map.getRegions()[0].outline.size(), 4u);
  EXPECT_EQ(maptest::checkMesh(map), "");
  // Ground is walkable exactly outside the obstacle and inside the outline.
  const MapPolygon& obstacle = map.getObstacles()[0];
  for (int x = -90; x <= 790; x += 20) {
    for (int y = -90; y <= 510; y += 20) {
      // The half point keeps the samples off the obstacle's edges, which rise 21 in 35, so neither
      // test has to decide a point on a boundary.
      const engine::Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      EXPECT_EQ(maptest::meshCovers(map, p), !maptest::pointInPolygon(p, obstacle)) << x << "," << y;
    }
  }
  EXPECT_FALSE(maptest::meshCovers(map, engine::Vec2(-101, 0)));
  EXPECT_FALSE(maptest::meshCovers(map, engine::Vec2(350, 210)));
}

TEST(MapNavMesh, NothingToWalkAroundLeavesTheMeshEmpty) {
  MapManager map;
  // Neither polygon encloses any ground: one is empty and the other has two points. Without a
  // usable hole there is no mesh at all, not even one of the bare outline.
  MapBytes().grid(20).obstacle({}).obstacle({{10, 10}, {20, 20}}).loadInto(map);
  map.updateTriangles(nullptr);
  EXPECT_TRUE(map.getTriangles().empty());
  EXPECT_TRUE(map.getRegions().empty());
  // The old point shows that a failed search empties the path instead of leaving an earlier road
  // in it.
  std::vector<engine::Vec2> path{{1, 1}};
  FakeUnit soldier;
  EXPECT_EQ(map.findRoad(path, {100, 200}, {300, 200}, &soldier, false), -1);
  EXPECT_TRUE(path.empty());
}

// A headless battle that never loaded a map, and a map file that read as
// empty, have no tiles: building footprints give no mesh and no warning.
TEST(MapNavMesh, AMapWithoutDataKeepsAnEmptyMeshQuietly) {
  testsupport::LogCapture log;
  for (const bool emptyFile : {false, true}) {
    SCOPED_TRACE(emptyFile);
    MapManager map;
    if (emptyFile) MapBytes().loadInto(map);
    FakeUnit building = maptest::buildingOn(map, 3, 3, 6, 6);
    // On a 20 × 20 map an obstacle of this shape passes the outline and logs the widening; without
    // tiles it must not get that far.
    building.hole = {{-300, 100}, {200, 100}, {200, 200}, {-300, 200}};
    FakeUnits units;
    units.units.push_back(&building);
    map.updateTriangles(&units);
    EXPECT_TRUE(map.getTriangles().empty());
    EXPECT_TRUE(map.getRegions().empty());
  }
  EXPECT_EQ(log.count("widened"), 0u);
}

TEST(MapNavMesh, OverlappingObstaclesBecomeOneHole) {
  MapManager map;
  MapManager geometry;
  // tileRectPolygon needs a map that already has its grid, so a second map of the same size
  // provides the geometry while the bytes are put together.
  MapBytes().grid(20).loadInto(geometry);
  MapBytes()
      .grid(20)
      .obstacle(maptest::tileRectPolygon(geometry, 4, 4, 8, 8))
      .obstacle(maptest::tileRectPolygon(geometry, 6, 6, 10, 10))
      .obstacle(maptest::tileRectPolygon(geometry, 14, 6, 16, 8))
      .loadInto(map);
  map.updateTriangles(nullptr);
  ASSERT_EQ(map.getRegions().size(), 1u);
  // The first two squares share tiles (6..7, 6..7) and merge into one hole; the third stands apart
  // and is the second hole.
  EXPECT_EQ(map.getRegions()[0].holes.size(), 2u);
  EXPECT_EQ(maptest::checkMesh(map), "");
  // The overlap and both squares are off the mesh.
  for (const engine::Vec2& tile : {engine::Vec2(5, 5), engine::Vec2(7, 7), engine::Vec2(9, 9), engine::Vec2(15, 7)}) {
    EXPECT_FALSE(maptest::meshCovers(map, map.tileToPoint(tile)));
  }
}

// Four overlapping bars enclosing tiles (6..9, 6..9).
MapBytes walledPocket(const MapManager& geometry) {
  // The bars overlap in the corner squares, such as tiles (4..5, 4..5), which closes the ring and
  // cuts its inside off from the ground around it.
  return MapBytes()
      .grid(20)
      .obstacle(maptest::tileRectPolygon(geometry, 4, 4, 12, 6))
      .obstacle(maptest::tileRectPolygon(geometry, 4, 10, 12, 12))
      .obstacle(maptest::tileRectPolygon(geometry, 4, 4, 6, 12))
      .obstacle(maptest::tileRectPolygon(geometry, 10, 4, 12, 12));
}

TEST(MapNavMesh, EnclosedPocketIsARegionOfItsOwn) {
  MapManager geometry;
  MapBytes().grid(20).loadInto(geometry);
  MapManager map;
  walledPocket(geometry).loadInto(map);
  map.updateTriangles(nullptr);
  ASSERT_EQ(map.getRegions().size(), 2u);
  // The ring is one hole in the outer region, and the pocket is a second region without holes.
  EXPECT_EQ(map.getRegions()[0].holes.size(), 1u);
  EXPECT_EQ(map.getRegions()[1].holes.size(), 0u);
  EXPECT_EQ(maptest::checkMesh(map), "");
  // No link leads from one region into the other.
  for (const NavTriangle& t : map.getTriangles()) {
    for (const NavTriangle* n : t.neighbor) {
      if (n != nullptr) {
        EXPECT_EQ(regionOf(map, n), regionOf(map, &t));
      }
    }
  }
  EXPECT_TRUE(maptest::meshCovers(map, map.tileToPoint({8, 8})));
  EXPECT_FALSE(maptest::meshCovers(map, map.tileToPoint({5, 8})));
}

TEST(MapNavMesh, BuildingsAddHolesOnceStartedAndLoseThemWhenGone) {
  MapManager map;
  loadSmallMap(map);
  map.updateTriangles(nullptr);
  const std::vector<float> bare = meshFingerprint(map);

  FakeUnit building = maptest::buildingOn(map, 3, 10, 5, 12);
  building.beforeBuildStart = true;
  FakeUnits units;
  units.units = {&building};
  map.updateTriangles(&units);
  EXPECT_EQ(meshFingerprint(map), bare) << "a building not yet started adds no hole";

  building.beforeBuildStart = false;
  map.updateTriangles(&units);
  ASSERT_EQ(map.getRegions().size(), 1u);
  EXPECT_EQ(map.getRegions()[0].holes.size(), 2u);
  EXPECT_EQ(maptest::checkMesh(map), "");
  EXPECT_FALSE(maptest::meshCovers(map, map.tileCenter(4, 11)));
  const std::vector<float> withBuilding = meshFingerprint(map);
  map.updateTriangles(&units);
  EXPECT_EQ(meshFingerprint(map), withBuilding) << "rebuilding the same input gives the same mesh";

  // Units that are not standing buildings add nothing.
  FakeUnit soldier;
  // The three units carry the building's own footprint, so only their class and flags keep them
  // out of the mesh: the copy has its building flag off, and the mineral has the flag but another
  // class.
  soldier.hole = building.hole;
  FakeUnit notABuilding = building;
  notABuilding.building = false;
  FakeUnit mineral = building;
  mineral.unitClass = MapUnit::kClassMineral;
  units.units = {&soldier, &notABuilding, &mineral};
  map.updateTriangles(&units);
  EXPECT_EQ(meshFingerprint(map), bare);

  units.units = {&building};
  // The dead building stays in the list; updateTriangles has to look at its hit points and pass it
  // over.
  building.hp = 0;
  map.updateTriangles(&units);
  EXPECT_EQ(meshFingerprint(map), bare) << "a dead building's hole is gone";
  EXPECT_TRUE(maptest::meshCovers(map, map.tileCenter(4, 11)));
}

// The mesh the footprints of `units` as they stand now give, rebuilt at once.
std::vector<float> meshRebuiltAtOnce(const FakeUnits& units) {
  // A fresh map has no earlier mesh or change behind it, which makes its result the measure for
  // the delayed rebuilds. The units must be in the state to be compared when this is called.
  MapManager map;
  loadSmallMap(map);
  map.updateTriangles(&units);
  return meshFingerprint(map);
}

TEST(MapNavMesh, FootprintChangesRebuildOnceWhenTheMeshIsNextSearched) {
  MapManager map;
  loadSmallMap(map);
  FakeUnits units;
  map.updateTriangles(&units);
  const std::vector<float> bare = meshFingerprint(map);
  ASSERT_EQ(map.getRoadStatistics().rebuilds, 1u);

  FakeUnit first = maptest::buildingOn(map, 3, 10, 5, 12);
  FakeUnit second = maptest::buildingOn(map, 14, 3, 16, 5);
  units.units = {&first, &second};
  // The call marks the mesh stale without touching it; the rebuild waits for the next search or
  // refreshTriangles.
  map.footprintsChanged(&units);
  // Taken while both buildings are listed, which is also the state the three changes end in.
  const std::vector<float> both = meshRebuiltAtOnce(units);
  units.units = {&first};
  map.footprintsChanged(&units);
  units.units = {&first, &second};
  map.footprintsChanged(&units);
  EXPECT_TRUE(map.trianglesStale());
  EXPECT_EQ(meshFingerprint(map), bare) << "nothing is rebuilt before the mesh is read";
  EXPECT_EQ(map.getRoadStatistics().rebuilds, 1u);

  FakeUnit soldier;
  std::vector<engine::Vec2> path;
  // The search matters here only as a read that triggers the rebuild, so its result is not looked
  // at.
  map.findRoad(path, map.tileCenter(2, 2), map.tileCenter(17, 17), &soldier, false);
  EXPECT_FALSE(map.trianglesStale());
  EXPECT_EQ(map.getRoadStatistics().rebuilds, 2u) << "three changes, one rebuild";
  EXPECT_EQ(meshFingerprint(map), both) << "the mesh of the footprints of the last change";

  // The same footprints again, and a change undone before a read, cost nothing.
  map.footprintsChanged(&units);
  // Leaving out the second building makes the footprints differ from the mesh, and the next call
  // takes that back. When refreshTriangles runs they match what the mesh was built from, so there
  // is nothing to rebuild.
  units.units = {&first};
  map.footprintsChanged(&units);
  units.units = {&first, &second};
  map.footprintsChanged(&units);
  map.refreshTriangles();
  EXPECT_EQ(map.getRoadStatistics().rebuilds, 2u);
  // Each call counts as a change, even one that alters nothing: three before the search and three
  // after it.
  EXPECT_EQ(map.getRoadStatistics().footprintChanges, 6u);
  EXPECT_EQ(meshFingerprint(map), both);
}

TEST(MapNavMesh, AStaleMeshIsBuiltFromTheFootprintsOfItsLastChange) {
  // A building whose hit points run out without a change being told stays
  // in the mesh, as a rebuild at the change would have kept it.
  MapManager map;
  loadSmallMap(map);
  FakeUnit building = maptest::buildingOn(map, 3, 10, 5, 12);
  FakeUnits units;
  units.units = {&building};
  map.updateTriangles(nullptr);
  map.footprintsChanged(&units);
  // The expected mesh has to be made before the hit points go to zero, since a rebuild from the
  // units afterwards would leave the building out.
  const std::vector<float> withBuilding = meshRebuiltAtOnce(units);
  building.hp = 0;
  map.refreshTriangles();
  EXPECT_EQ(meshFingerprint(map), withBuilding);

  // New map data makes the next change rebuild, even with the same footprints.
  loadSmallMap(map);
  map.footprintsChanged(&units);
  EXPECT_TRUE(map.trianglesStale());
  map.refreshTriangles();
  EXPECT_EQ(meshFingerprint(map), meshRebuiltAtOnce(units));
}

TEST(MapNavMesh, TouchingFootprintsAndObstaclesStillTriangulate) {
  MapManager map;
  loadSmallMap(map);
  // Edge to edge, corner to corner, and against the fixed obstacle.
  FakeUnit a = maptest::buildingOn(map, 3, 10, 5, 12);
  FakeUnit b = maptest::buildingOn(map, 5, 10, 7, 12);
  FakeUnit c = maptest::buildingOn(map, 7, 12, 9, 14);
  FakeUnit d = maptest::buildingOn(map, 12, 8, 14, 10);
  FakeUnit e = maptest::buildingOn(map, 14, 10, 15, 11);
  FakeUnit f = maptest::buildingOn(map, 14, 9, 15, 10);
  FakeUnits units;
  units.units = {&a, &b, &c, &d, &e, &f};
  map.updateTriangles(&units);
  EXPECT_EQ(maptest::checkMesh(map), "");
  for (FakeUnit* unit : units.units) {
    EXPECT_FALSE(maptest::meshCovers(map, map.tileToPoint(unit->tile)));
  }
}

TEST(MapNavMesh, ObstaclesReachingTheOutlineWidenItAroundThem) {
  testsupport::LogCapture log;
  MapManager map;
  MapBytes().grid(20).obstacle({{-300, 100}, {200, 100}, {200, 200}, {-300, 200}}).loadInto(map);
  map.updateTriangles(nullptr);
  EXPECT_TRUE(log.contains("widened"));
  EXPECT_EQ(maptest::checkMesh(map), "");
  // getOutline keeps giving the usual outline; the widening shows only in the region's own, which
  // runs 100 points past the obstacle: -300 − 100 = -400.
  EXPECT_EQ(map.getOutline(), (MapPolygon{{-100, -100}, {800, -100}, {800, 520}, {-100, 520}}));
  ASSERT_EQ(map.getRegions().size(), 1u);
  EXPECT_EQ(map.getRegions()[0].outline[0].x, -400);
  for (const engine::Vec2& p : {engine::Vec2(0, 150), engine::Vec2(-250, 150)}) {
    EXPECT_FALSE(maptest::meshCovers(map, p));
  }
  // The last two points lie beyond x = -100 and are walkable only because the outline was widened.
  for (const engine::Vec2& p : {engine::Vec2(0, 250), engine::Vec2(-250, 250), engine::Vec2(-350, 150)}) {
    EXPECT_TRUE(maptest::meshCovers(map, p));
  }
}

TEST(MapNavMesh, BoundariesCrossingByRoundingAreRepairedNarrower) {
  // Heavily overlapping footprints of any shape: the union rounds the
  // corners it creates to whole points, and some regions come out with
  // boundaries crossing by a fraction of a point. Those are triangulated one
  // point narrower; every layout gives a sound mesh.
  testsupport::LogCapture log;
  int narrowed = 0;
  for (int seed = 0; seed < 60; ++seed) {
    SCOPED_TRACE(seed);
    // Each layout has its own seed, so a failing one can be run alone. The standard fixes the
    // numbers of mt19937 but not those of uniform_int_distribution, so another library may draw
    // other layouts.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> centre(50, 650), radius(10, 80), count(5, 40), corners(3, 9);
    MapManager map;
    MapBytes().grid(20).obstacle({{330, 190}, {370, 190}, {370, 230}}).loadInto(map);
    // The vector gets its full size at once, so the pointers handed to units stay valid.
    std::vector<FakeUnit> buildings(static_cast<size_t>(count(rng)));
    FakeUnits units;
    for (FakeUnit& b : buildings) {
      b.unitClass = MapUnit::kClassBuilding;
      b.building = true;
      const int cx = centre(rng), cy = centre(rng) * 2 / 3, k = corners(rng);
      for (int i = 0; i < k; ++i) {
        // Corners are spaced evenly in angle but each draws its own radius, which gives star-like
        // shapes that need not be convex. With k = 4 the angles are 0, 90, 180 and 270 degrees.
        const double angle = 6.283185307179586 * i / k;
        const int r = radius(rng);
        b.hole.push_back({cx + static_cast<int>(std::lround(r * std::cos(angle))),
                          cy + static_cast<int>(std::lround(r * std::sin(angle)))});
      }
      units.units.push_back(&b);
    }
    map.updateTriangles(&units);
    ASSERT_EQ(maptest::checkMesh(map), "");
    ASSERT_FALSE(map.getTriangles().empty());
    for (const WalkRegion& region : map.getRegions()) {
      narrowed += region.narrowedBy > 0 ? 1 : 0;
      // 0 stands for a region triangulated as it came out of the union; a repaired one may lose
      // only 1, 2 or 4 points.
      EXPECT_TRUE(region.narrowedBy == 0 || region.narrowedBy == 1 || region.narrowedBy == 2 || region.narrowedBy == 4);
    }
  }
  EXPECT_GT(log.count("triangulated narrower"), 0u) << "the repair was exercised";
  EXPECT_GT(narrowed, 0) << "regions say how much they were narrowed";
  EXPECT_EQ(log.count("left without triangles"), 0u);
}

TEST(MapNavMesh, RandomBuildingLayoutsAlwaysGiveASoundMesh) {
  // Footprints touch along edges and at corners, enclose single tiles, and
  // near the edge reach beyond the outline.
  testsupport::LogCapture quiet;  // widened outlines are logged
  // One generator serves all rounds, so a layout depends on the draws before it and a round cannot
  // be repeated on its own.
  std::mt19937 rng(1107);
  // With H = 20 a footprint starting at tile (6, 6) has its first corner at y = 21 × (6 + 6 − 20)
  // = -168, well past a margin of 100.
  std::uniform_int_distribution<int> corner(6, 32), size(1, 3), count(1, 120);
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE(round);
    MapManager map;
    MapManager geometry;
    MapBytes().grid(40).loadInto(geometry);
    MapBytes()
        .grid(40)
        .obstacle(maptest::tileRectPolygon(geometry, 18, 18, 22, 22))
        .obstacle(maptest::tileRectPolygon(geometry, 10, 25, 12, 30))
        .loadInto(map);
    std::vector<FakeUnit> buildings;
    const int wanted = count(rng);
    buildings.reserve(wanted);
    for (int k = 0; k < wanted; ++k) {
      const int x = corner(rng), y = corner(rng);
      buildings.push_back(maptest::buildingOn(map, x, y, x + size(rng), y + size(rng)));
    }
    FakeUnits units;
    // Pointers are taken only after the vector is filled, since growing it could move the units.
    for (FakeUnit& b : buildings) units.units.push_back(&b);
    map.updateTriangles(&units);
    ASSERT_EQ(maptest::checkMesh(map), "");
    ASSERT_FALSE(map.getTriangles().empty());
  }
}

TEST(MapNavMesh, GeometryHelpersAnswerAsDocumented) {
  using engine::Vec2;
  EXPECT_EQ(MapManager::clockwise({0, 0}, {0, 10}, {10, 0}), 1);
  EXPECT_EQ(MapManager::clockwise({0, 0}, {10, 0}, {0, 10}), -1);
  EXPECT_EQ(MapManager::clockwise({0, 0}, {10, 10}, {20, 20}), 0);

  NavTriangle t;
  t.vertexId[0] = 4;
  t.vertexId[1] = 5;
  t.vertexId[2] = 6;
  t.point[0] = {0, 0};
  t.point[1] = {100, 0};
  t.point[2] = {0, 100};
  struct Case {
    Vec2 p;
    bool inside;
  };
  // Corners and edges count as inside. The slanted edge is x + y = 100, so (50, 50) lies on it and
  // (51, 50) is just outside.
  const Case cases[] = {{{10, 10}, true},  {{0, 0}, true},    {{50, 50}, true},   {{50, 0}, true},
                        {{51, 50}, false}, {{-1, 10}, false}, {{10, -0.5f}, false}, {{200, -100}, false}};
  for (const Case& c : cases) EXPECT_EQ(MapManager::triContains(t, c.p), c.inside) << c.p.x << "," << c.p.y;

  // A second triangle over the edge P1-P2 of the first.
  NavTriangle u;
  u.vertexId[0] = 6;
  u.vertexId[1] = 5;
  u.vertexId[2] = 9;
  u.point[0] = {0, 100};
  u.point[1] = {100, 0};
  u.point[2] = {100, 100};
  EXPECT_TRUE(MapManager::triContains(u, {50, 50}));  // a point on the shared edge lies in both
  Vec2 a(-1, -1), b(-1, -1);
  // The shared corners come in the order of the first triangle: t holds vertex 5 before 6 and u
  // holds 6 before 5, so swapping the triangles swaps a and b.
  EXPECT_TRUE(MapManager::sharedEdge(t, u, a, b));
  EXPECT_EQ(a, Vec2(100, 0));
  EXPECT_EQ(b, Vec2(0, 100));
  EXPECT_TRUE(MapManager::sharedEdge(u, t, a, b));
  EXPECT_EQ(a, Vec2(0, 100));
  EXPECT_EQ(b, Vec2(100, 0));
  // A triangle shares three corners with itself, not two. The value 7 would show if the failed
  // call wrote to its outputs.
  a = b = Vec2(7, 7);
  EXPECT_FALSE(MapManager::sharedEdge(t, t, a, b));  // all shared: unchanged
  EXPECT_EQ(a, Vec2(7, 7));

  Vec2 nearest;
  EXPECT_DOUBLE_EQ(MapManager::pointToEdgeDistance({0, 0}, {100, 0}, {50, 30}, &nearest), 30.0);
  EXPECT_EQ(nearest, Vec2(50, 0));
  // The foot of the perpendicular would be at x = -30, before the edge starts, so the nearest
  // point is the end (0, 0) and the distance is √(30² + 40²) = 50.
  EXPECT_DOUBLE_EQ(MapManager::pointToEdgeDistance({0, 0}, {100, 0}, {-30, 40}, &nearest), 50.0);
  EXPECT_EQ(nearest, Vec2(0, 0));
  // The nearest point is optional: null must be accepted and the distance still returned.
  EXPECT_DOUBLE_EQ(MapManager::pointToEdgeDistance({0, 0}, {100, 0}, {130, -40}, nullptr), 50.0);

  double cx = 0, cy = 0, r = 0;
  // The circle touching all three sides of this 3-4-5 triangle has radius (3 + 4 − 5) / 2 = 1, and
  // with the right angle at the origin its centre is (1, 1).
  EXPECT_EQ(NeiQieYuan(0, 0, 4, 0, 0, 3, cx, cy, r), 0);
  EXPECT_DOUBLE_EQ(cx, 1);
  EXPECT_DOUBLE_EQ(cy, 1);
  EXPECT_DOUBLE_EQ(r, 1);
  // Three equal points give sides of length zero, so there is no perimeter to divide by; the
  // radius must still come out as 0.
  NeiQieYuan(5, 5, 5, 5, 5, 5, cx, cy, r);
  EXPECT_EQ(r, 0);
}

}  // namespace
