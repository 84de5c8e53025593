// The two road searches: the triangle search with its funnel over the
// navigation mesh, and the tile search through friendly units.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "MapTestSupport.h"
#include "battle/map/MapManager.h"
#include "engine/base/WorkerPool.h"

namespace {

using engine::Vec2;
using maptest::FakeUnit;
using maptest::FakeUnits;
using maptest::MapBytes;

float distance(const Vec2& a, const Vec2& b) {
  const Vec2 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

FakeUnit soldierOfRadius(float radius) {
  FakeUnit s;
  s.unitClass = MapUnit::kClassSoldier;
  s.radius = radius;
  return s;
}

// Every segment of the road stays on the walkable mesh.
std::string roadLeavesTheMesh(const MapManager& map, const std::vector<Vec2>& path) {
  for (size_t k = 0; k + 1 < path.size(); ++k) {
    for (int s = 0; s <= 64; ++s) {
      const Vec2 p = path[k] + (path[k + 1] - path[k]) * (s / 64.0f);
      if (!maptest::meshCoversNear(map, p)) {
        return "segment " + std::to_string(k) + " leaves the mesh at " + std::to_string(p.x) + "," +
               std::to_string(p.y);
      }
    }
  }
  return "";
}

bool tileSearchStateClear(const MapManager& map) {
  for (int i = 0; i < map.getTilesPerSide(); ++i) {
    for (int j = 0; j < map.getTilesPerSide(); ++j) {
      const TileData* t = map.getTileData(i, j);
      if (t != nullptr && (t->parent || t->open || t->closed || t->g || t->f || t->sign)) return false;
    }
  }
  return true;
}

// 20 × 20 with the obstacle over tiles (8..11, 8..11), centred on (350, 210).
class SmallMapRoads : public ::testing::Test {
 protected:
  void SetUp() override {
    maptest::loadSmallMap(map);
    map.updateTriangles(nullptr);
    ASSERT_EQ(maptest::checkMesh(map), "");
  }

  MapManager map;
  std::vector<Vec2> path;
};

TEST_F(SmallMapRoads, StartAndGoalInOneTriangleGiveTheTwoPoints) {
  const NavTriangle& t = map.getTriangles()[3];
  const Vec2 centre = (t.point[0] + t.point[1] + t.point[2]) * (1.0f / 3);
  const Vec2 nearVertex = centre + (t.point[0] - centre) * 0.5f;
  FakeUnit s = soldierOfRadius(10);
  path = {{1, 2}};
  EXPECT_EQ(map.findRoad(path, centre, nearVertex, &s, false), 0);
  EXPECT_EQ(path, (std::vector<Vec2>{centre, nearVertex}));
}

TEST_F(SmallMapRoads, RoadGoesAroundTheObstacleAndRepeats) {
  FakeUnit s = soldierOfRadius(10);
  const Vec2 from(150, 215), to(560, 205);
  ASSERT_EQ(map.findRoad(path, from, to, &s, false), 0);
  ASSERT_GE(path.size(), 3u) << "a straight line would cross the obstacle";
  EXPECT_EQ(path.front(), from);
  EXPECT_EQ(path.back(), to);
  EXPECT_EQ(roadLeavesTheMesh(map, path), "");
  for (size_t k = 0; k + 1 < path.size(); ++k) {
    EXPECT_FALSE(maptest::segmentEntersPolygon(path[k], path[k + 1], map.getObstacles()[0], 1)) << k;
  }
  // The corners keep the soldier's radius from the obstacle's corners.
  for (size_t k = 1; k + 1 < path.size(); ++k) {
    for (const MapIntPoint& corner : map.getObstacles()[0]) {
      const Vec2 c(static_cast<float>(corner.x), static_cast<float>(corner.y));
      EXPECT_GE(distance(path[k], c), 10.0f) << k;
    }
  }
  EXPECT_EQ(maptest::checkMesh(map), "") << "the search leaves the mesh as it was";

  std::vector<Vec2> again;
  ASSERT_EQ(map.findRoad(again, from, to, &s, false), 0);
  EXPECT_EQ(again, path);
  std::vector<Vec2> back;
  ASSERT_EQ(map.findRoad(back, to, from, &s, false), 0);
  EXPECT_EQ(back.front(), to);
  EXPECT_EQ(back.back(), from);
}

TEST_F(SmallMapRoads, GoalInsideTheObstacleMovesToTheFirstStandableTile) {
  FakeUnit s = soldierOfRadius(10);
  // (350, 210) is tile (10, 10): rings around it reach (8, 12) first.
  ASSERT_EQ(map.findRoad(path, Vec2(100, 210), Vec2(350, 210), &s, false), 0);
  EXPECT_EQ(path.front(), Vec2(100, 210));
  EXPECT_EQ(path.back(), map.tileCenter(8, 12));
  // A start inside the obstacle moves too, but the road still begins at it.
  ASSERT_EQ(map.findRoad(path, Vec2(350, 215), Vec2(620, 210), &s, false), 0);
  EXPECT_EQ(path.front(), Vec2(350, 215));
  EXPECT_EQ(path.back(), Vec2(620, 210));
  EXPECT_EQ(roadLeavesTheMesh(map, std::vector<Vec2>(path.begin() + 1, path.end())), "");
}

TEST_F(SmallMapRoads, ARoadToAMovedGoalFollowsTheTilesItWasMovedBy) {
  // The goal inside the obstacle goes to the first standable tile; once that
  // tile is blocked (a building put down, the mesh not yet rebuilt), the same
  // question is answered by the next one, and by the first again once it is
  // free.
  FakeUnit s = soldierOfRadius(10);
  const Vec2 from(100, 210), inObstacle(350, 210);
  ASSERT_EQ(map.findRoad(path, from, inObstacle, &s, false), 0);
  ASSERT_EQ(path.back(), map.tileCenter(8, 12));
  FakeUnit blocker;
  blocker.unitClass = MapUnit::kClassBuilding;
  blocker.useRect = engine::Rect(8, 12, 1, 1);
  blocker.blockRect = blocker.useRect;
  map.updateMap(&blocker, true);
  ASSERT_EQ(map.findRoad(path, from, inObstacle, &s, false), 0);
  EXPECT_NE(path.back(), map.tileCenter(8, 12));
  const Vec2 tile = map.pointToTile(path.back());
  EXPECT_TRUE(map.canStand(static_cast<int>(tile.x), static_cast<int>(tile.y), &s, 0));
  map.updateMap(&blocker, false);
  ASSERT_EQ(map.findRoad(path, from, inObstacle, &s, false), 0);
  EXPECT_EQ(path.back(), map.tileCenter(8, 12));
}

// The roads findRoad gives for the questions, each searched when asked.
std::vector<std::vector<Vec2>> roadsAskedOneByOne(MapManager& map, const std::vector<RoadQuestion>& questions) {
  std::vector<std::vector<Vec2>> roads;
  for (const RoadQuestion& q : questions) {
    roads.emplace_back();
    map.findRoad(roads.back(), q.from, q.to, q.soldier, q.exactOnly);
  }
  return roads;
}

// Questions from the west of the small map to the east and back, k = 0, 1, ...
std::vector<RoadQuestion> crossings(int count, const MapUnit* narrow, const MapUnit* wide) {
  std::vector<RoadQuestion> questions;
  for (int k = 0; k < count; ++k) {
    const float drift = static_cast<float>(k);
    const Vec2 west(90.0f + drift, 200.0f + drift * 0.5f), east(620.0f - drift, 210.0f + drift);
    questions.push_back({k % 2 == 0 ? west : east, k % 2 == 0 ? east : west, k % 3 == 0 ? wide : narrow, k % 5 == 0});
  }
  return questions;
}

TEST_F(SmallMapRoads, RoadsSolvedAheadAreTheRoadsAskedInTheirOrder) {
  engine::WorkerPool pool(4);
  FakeUnit narrow = soldierOfRadius(8), wide = soldierOfRadius(24);
  const Vec2 inObstacle(350, 210);  // moved to tile (8, 12) while it is free
  std::vector<RoadQuestion> questions = crossings(20, &narrow, &wide);
  questions.push_back({Vec2(100, 210), inObstacle, &narrow, false});
  questions.push_back(questions[3]);  // asked twice
  MapManager serial;
  maptest::loadSmallMap(serial);
  serial.updateTriangles(nullptr);
  const std::vector<std::vector<Vec2>> expected = roadsAskedOneByOne(serial, questions);

  map.setWorkerPool(&pool);
  map.prepareRoads(questions);
  EXPECT_EQ(map.getRoadStatistics().solvedAhead, 21u) << "the question asked twice is solved once";
  EXPECT_EQ(roadsAskedOneByOne(map, questions), expected);
  EXPECT_EQ(map.getRoadStatistics().prepared, 21u);
  EXPECT_EQ(map.getRoadStatistics().fromCache, 1u);
  EXPECT_EQ(map.getRoadStatistics().searched, 0u);

  // The goal in the obstacle moves elsewhere once its first tile is taken
  // after the roads were solved: that road is searched when asked.
  map.forgetPreparedRoads();
  std::vector<RoadQuestion> moved = crossings(24, &narrow, &wide);
  moved.erase(moved.begin(), moved.begin() + 20);  // not asked yet
  for (RoadQuestion& q : moved) q.from = q.from + Vec2(0.25f, 0.25f);
  moved.insert(moved.begin(), {Vec2(90, 200), inObstacle, &narrow, false});
  for (const RoadQuestion& q : crossings(16, &wide, &narrow)) {
    moved.push_back({q.from + Vec2(0.5f, 0), q.to, q.soldier, q.exactOnly});
  }
  map.prepareRoads(moved);
  FakeUnit blocker;
  blocker.unitClass = MapUnit::kClassBuilding;
  blocker.useRect = engine::Rect(8, 12, 1, 1);
  blocker.blockRect = blocker.useRect;
  map.updateMap(&blocker, true);
  serial.updateMap(&blocker, true);
  const uint64_t searchedBefore = map.getRoadStatistics().searched;
  EXPECT_EQ(roadsAskedOneByOne(map, moved), roadsAskedOneByOne(serial, moved));
  EXPECT_EQ(map.getRoadStatistics().searched, searchedBefore + 1);
  map.updateMap(&blocker, false);
  serial.updateMap(&blocker, false);
  map.setWorkerPool(nullptr);
}

TEST_F(SmallMapRoads, AFewRoadsAreSearchedWhenAsked) {
  engine::WorkerPool pool(4);
  map.setWorkerPool(&pool);
  FakeUnit s = soldierOfRadius(10);
  const std::vector<RoadQuestion> few = crossings(static_cast<int>(MapManager::kFewestRoadsAhead) - 1, &s, &s);
  map.prepareRoads(few);
  EXPECT_EQ(map.getRoadStatistics().solvedAhead, 0u) << "waking the pool would cost more than it saves";
  roadsAskedOneByOne(map, few);
  EXPECT_EQ(map.getRoadStatistics().searched, few.size());
  map.setWorkerPool(nullptr);
}

TEST_F(SmallMapRoads, ARebuildDropsTheRoadsSolvedAhead) {
  engine::WorkerPool pool(2);
  map.setWorkerPool(&pool);
  FakeUnit s = soldierOfRadius(10);
  const std::vector<RoadQuestion> questions = crossings(20, &s, &s);
  map.prepareRoads(questions);
  ASSERT_EQ(map.getRoadStatistics().solvedAhead, 20u);
  // A building across the way, rebuilt before the roads are asked.
  FakeUnit building = maptest::buildingOn(map, 4, 4, 7, 16);
  FakeUnits units;
  units.units = {&building};
  map.footprintsChanged(&units);
  MapManager serial;
  maptest::loadSmallMap(serial);
  serial.updateTriangles(&units);
  EXPECT_EQ(roadsAskedOneByOne(map, questions), roadsAskedOneByOne(serial, questions));
  EXPECT_EQ(map.getRoadStatistics().prepared, 0u);
  map.setWorkerPool(nullptr);
}

TEST_F(SmallMapRoads, EndsWithoutTriangleOrStandableTileFail) {
  FakeUnit s = soldierOfRadius(10);
  path = {{1, 2}};
  EXPECT_EQ(map.findRoad(path, Vec2(-5000, -5000), Vec2(300, 100), &s, false), -1);
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(map.findRoad(path, Vec2(300, 100), Vec2(9000, 100), &s, true), -1);
  EXPECT_TRUE(path.empty());
}

TEST_F(SmallMapRoads, RandomSearchesLeaveNoStateBehind) {
  std::mt19937 rng(77);
  std::uniform_real_distribution<float> x(-90, 790), y(-90, 510);
  FakeUnit s = soldierOfRadius(12);
  for (int k = 0; k < 300; ++k) {
    const Vec2 from(x(rng), y(rng)), to(x(rng), y(rng));
    const int result = map.findRoad(path, from, to, &s, k % 2 == 0);
    if (result == 0 || result == 1) {
      ASSERT_FALSE(path.empty());
      // The one exception: moved ends that meet in one triangle give those two points.
      if (path.front() != from) {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(path.size(), 2u);
      }
    } else {
      EXPECT_TRUE(path.empty());
    }
    map.findRoadPassAgent(path, from, to, &s, false);
  }
  EXPECT_EQ(maptest::checkMesh(map), "");
  EXPECT_TRUE(tileSearchStateClear(map));
}

// A walled room x 200..500, y 100..320 (walls 20 thick) whose only door is
// a gap 30 points high in the right wall, y 195..225.
class RoomWithNarrowDoor : public ::testing::Test {
 protected:
  void SetUp() override {
    MapBytes()
        .grid(20)
        .obstacle({{200, 300}, {500, 300}, {500, 320}, {200, 320}})
        .obstacle({{200, 100}, {500, 100}, {500, 120}, {200, 120}})
        .obstacle({{200, 100}, {220, 100}, {220, 320}, {200, 320}})
        .obstacle({{480, 100}, {500, 100}, {500, 195}, {480, 195}})
        .obstacle({{480, 225}, {500, 225}, {500, 320}, {480, 320}})
        .loadInto(map);
    map.updateTriangles(nullptr);
    ASSERT_EQ(maptest::checkMesh(map), "");
    ASSERT_EQ(map.getRegions().size(), 1u);
  }

  MapManager map;
  std::vector<Vec2> path;
  const Vec2 inside{350, 210};
  const Vec2 outside{650, 210};
};

TEST_F(RoomWithNarrowDoor, OnlyUnitsNarrowerThanTheDoorPassIt) {
  FakeUnit thin = soldierOfRadius(10);
  ASSERT_EQ(map.findRoad(path, inside, outside, &thin, false), 0);
  EXPECT_EQ(path.back(), outside);
  EXPECT_EQ(roadLeavesTheMesh(map, path), "");
  bool throughDoor = false;
  for (size_t k = 0; k + 1 < path.size(); ++k) {
    const Vec2 mid = (path[k] + path[k + 1]) * 0.5f;
    throughDoor = throughDoor || (path[k].x <= 490 && path[k + 1].x >= 490 && mid.y > 195 && mid.y < 225);
  }
  EXPECT_TRUE(throughDoor);

  FakeUnit wide = soldierOfRadius(20);
  const int result = map.findRoad(path, inside, outside, &wide, false);
  EXPECT_EQ(result, 1);
  for (const Vec2& p : path) EXPECT_LE(p.x, 500) << "the road of a wide unit stays in the room";
  EXPECT_EQ(path.front(), inside);
  EXPECT_EQ(map.findRoad(path, inside, outside, &wide, true), -2);
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(maptest::checkMesh(map), "");
}

TEST(MapRoads, GoalInAnotherRegionGivesAPartialRoadOrNone) {
  MapManager geometry;
  MapBytes().grid(20).loadInto(geometry);
  MapManager map;
  MapBytes()
      .grid(20)
      .obstacle(maptest::tileRectPolygon(geometry, 4, 4, 12, 6))
      .obstacle(maptest::tileRectPolygon(geometry, 4, 10, 12, 12))
      .obstacle(maptest::tileRectPolygon(geometry, 4, 4, 6, 12))
      .obstacle(maptest::tileRectPolygon(geometry, 10, 4, 12, 12))
      .loadInto(map);
  map.updateTriangles(nullptr);
  ASSERT_EQ(map.getRegions().size(), 2u);
  FakeUnit s = soldierOfRadius(8);
  const Vec2 from = map.tileCenter(15, 8), pocket = map.tileCenter(8, 8);
  std::vector<Vec2> path;
  ASSERT_EQ(map.findRoad(path, from, pocket, &s, false), 1);
  ASSERT_GE(path.size(), 2u);
  EXPECT_EQ(path.front(), from);
  EXPECT_EQ(roadLeavesTheMesh(map, path), "");
  // The partial road ends on the boundary of a triangle reached, closer to the goal than the start.
  EXPECT_LT(distance(path.back(), pocket), distance(from, pocket));
  EXPECT_EQ(map.findRoad(path, from, pocket, &s, true), -2);
  EXPECT_TRUE(path.empty());
  // From inside the pocket nothing outside is reached either.
  EXPECT_NE(map.findRoad(path, pocket, from, &s, false), 0);
  EXPECT_EQ(maptest::checkMesh(map), "");
}

TEST(MapRoads, BuildingChangesReshapeTheRoad) {
  MapManager map;
  MapBytes().grid(20).obstacle({{600, 380}, {610, 380}, {610, 390}}).loadInto(map);
  FakeUnits units;
  map.updateTriangles(&units);
  FakeUnit s = soldierOfRadius(10);
  const Vec2 from(150, 210), to(550, 210);
  std::vector<Vec2> open;
  ASSERT_EQ(map.findRoad(open, from, to, &s, false), 0);
  EXPECT_EQ(open, (std::vector<Vec2>{from, to})) << "nothing between the two points";

  FakeUnit building = maptest::buildingOn(map, 8, 8, 12, 12);  // across the straight line
  units.units = {&building};
  map.updateTriangles(&units);
  std::vector<Vec2> around;
  ASSERT_EQ(map.findRoad(around, from, to, &s, false), 0);
  EXPECT_GE(around.size(), 3u);
  for (size_t k = 0; k + 1 < around.size(); ++k) {
    EXPECT_FALSE(maptest::segmentEntersPolygon(around[k], around[k + 1], building.hole, 1)) << k;
  }

  building.hp = 0;  // destroyed: the next rebuild opens the way again
  map.updateTriangles(&units);
  std::vector<Vec2> reopened;
  ASSERT_EQ(map.findRoad(reopened, from, to, &s, false), 0);
  EXPECT_EQ(reopened, open);
}

TEST(MapRoads, LargeMeshesHaveNoSearchLimit) {
  // 200 × 200 tiles strewn with one-tile rocks: thousands of triangles, far
  // beyond what fixed search lists of a few thousand entries would hold.
  MapManager geometry;
  MapBytes().grid(200).loadInto(geometry);
  MapBytes bytes;
  bytes.grid(200);
  for (int i = 0; i < 200; i += 3) {
    for (int j = 0; j < 200; j += 3) {
      if (geometry.getTileData(i, j) != nullptr && geometry.getTileData(i + 1, j + 1) != nullptr) {
        bytes.obstacle(maptest::tileRectPolygon(geometry, i, j, i + 1, j + 1));
      }
    }
  }
  MapManager map;
  bytes.loadInto(map);
  map.updateTriangles(nullptr);
  ASSERT_GT(map.getTriangles().size(), 12000u);
  ASSERT_EQ(maptest::checkMesh(map), "");
  FakeUnit s = soldierOfRadius(8);
  std::vector<Vec2> path;
  const Vec2 from = map.tileCenter(52, 150), to = map.tileCenter(148, 50);
  ASSERT_EQ(map.findRoad(path, from, to, &s, false), 0);
  EXPECT_EQ(path.front(), from);
  EXPECT_EQ(path.back(), to);
  EXPECT_EQ(roadLeavesTheMesh(map, path), "");
  EXPECT_EQ(maptest::checkMesh(map), "");
}

// ---------------------------------------------------------------------------
// Tile search

class TileRoads : public ::testing::Test {
 protected:
  void SetUp() override { MapBytes().grid(40).loadInto(map); }  // H = 20
  void block(int x, int y) { map.getTileData(x, y)->block = 1; }

  MapManager map;
  std::vector<Vec2> path;
  FakeUnit soldier = soldierOfRadius(10);
};

TEST_F(TileRoads, FarGoalIsRefusedBeforeAnyWork) {
  path = {{1, 1}};
  EXPECT_EQ(map.findRoadPassAgent(path, map.tileCenter(5, 20), map.tileCenter(26, 20), &soldier, false), -2);
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(map.findRoadPassAgent(path, map.tileCenter(20, 5), map.tileCenter(20, 26), &soldier, false), -2);
  EXPECT_EQ(map.findRoadPassAgent(path, map.tileCenter(5, 20), map.tileCenter(25, 20), &soldier, false), 0);
  EXPECT_EQ(path.size(), 2u);
}

TEST_F(TileRoads, StraightCorridorGivesStartAndGoalCentre) {
  const Vec2 from = map.tileCenter(10, 20) + Vec2(3, -2), to = map.tileCenter(15, 20) + Vec2(-4, 1);
  ASSERT_EQ(map.findRoadPassAgent(path, from, to, &soldier, false), 0);
  EXPECT_EQ(path, (std::vector<Vec2>{from, map.tileCenter(15, 20)}));
  // The same tile: the start and the goal point.
  ASSERT_EQ(map.findRoadPassAgent(path, from, from + Vec2(2, 1), &soldier, false), 0);
  EXPECT_EQ(path, (std::vector<Vec2>{from, from + Vec2(2, 1)}));
  EXPECT_TRUE(tileSearchStateClear(map));
}

TEST_F(TileRoads, CornersAreNeverCut) {
  block(11, 20);
  block(10, 21);
  const Vec2 from = map.tileCenter(10, 20);
  ASSERT_EQ(map.findRoadPassAgent(path, from, map.tileCenter(11, 21), &soldier, false), 0);
  EXPECT_EQ(path.back(), map.tileCenter(11, 21));
  ASSERT_GE(path.size(), 3u) << "the diagonal between two blocked tiles is not taken";
  // Each leg between corners runs along free tiles only.
  for (size_t k = 0; k + 1 < path.size(); ++k) {
    const Vec2 a = map.pointToTile(path[k]), b = map.pointToTile(path[k + 1]);
    for (int s = 0; s <= 20; ++s) {
      const Vec2 t = a + (b - a) * (s / 20.0f);
      EXPECT_FALSE(map.isBlock(static_cast<int>(t.x), static_cast<int>(t.y))) << k << " " << s;
    }
  }
  // Without the second wall tile the diagonal is the road.
  map.getTileData(10, 21)->block = 0;
  ASSERT_EQ(map.findRoadPassAgent(path, from, map.tileCenter(11, 21), &soldier, false), 0);
  EXPECT_EQ(path.size(), 3u);
}

TEST_F(TileRoads, BlockedEndsMoveToStandableTiles) {
  block(10, 20);
  block(15, 20);
  const Vec2 from = map.tileCenter(10, 20), to = map.tileCenter(15, 20);
  ASSERT_EQ(map.findRoadPassAgent(path, from, to, &soldier, false), 0);
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path[0], from);
  EXPECT_EQ(path[1], map.tileCenter(9, 19));  // the ring search's first standable tile
  EXPECT_EQ(path.back(), map.tileCenter(14, 19));
}

TEST_F(TileRoads, FriendsThatCanMoveArePassedEnemiesAreNot) {
  // A corridor of tiles (5..15, 20) walled on every side.
  for (int x = 4; x <= 16; ++x) {
    block(x, 19);
    block(x, 21);
  }
  block(4, 20);
  block(16, 20);
  FakeUnit other = soldierOfRadius(10);
  other.tile = Vec2(10.5f, 20.5f);
  map.updateMap(&other, true);
  const Vec2 from = map.tileCenter(5, 20), to = map.tileCenter(15, 20);

  ASSERT_EQ(map.findRoadPassAgent(path, from, to, &soldier, false), 0);
  EXPECT_EQ(path, (std::vector<Vec2>{from, map.tileCenter(15, 20)}));

  other.team = 2;
  ASSERT_EQ(map.findRoadPassAgent(path, from, to, &soldier, false), 0);
  // No way through: one retry toward the reached tile nearest the goal.
  EXPECT_EQ(path, (std::vector<Vec2>{from, map.tileCenter(9, 20)}));

  other.team = 1;
  other.fightStatus = MapUnit::kStatusHold;
  ASSERT_EQ(map.findRoadPassAgent(path, from, to, &soldier, false), 0);
  EXPECT_EQ(path.back(), map.tileCenter(9, 20));
  EXPECT_TRUE(tileSearchStateClear(map));
  map.updateMap(&other, false);
}

TEST_F(TileRoads, EnclosedStartHasNoRoad) {
  for (int x = 9; x <= 11; ++x) {
    for (int y = 19; y <= 21; ++y) {
      if (x != 10 || y != 20) block(x, y);
    }
  }
  path = {{1, 1}};
  EXPECT_EQ(map.findRoadPassAgent(path, map.tileCenter(10, 20), map.tileCenter(14, 20), &soldier, false), 0);
  EXPECT_TRUE(path.empty());
  EXPECT_TRUE(tileSearchStateClear(map));
}

TEST(MapSearchOrders, ComparatorsFollowTheirKeys) {
  const auto tile = [](float x, float y, int g, int f) {
    TileData* t = new TileData();
    t->tileX = x;
    t->tileY = y;
    t->g = g;
    t->f = f;
    return t;
  };
  struct Case {
    TileData* a;
    TileData* b;
    int compare;  // sign of tileDataCompare(a, b)
    int nearest;  // sign of tileDataNearest(a, b)
  };
  const Case cases[] = {
      {tile(1, 1, 0, 50), tile(1, 2, 0, 40), -1, 1},    // higher f first; nearer: lower f − g first
      {tile(1, 1, 30, 50), tile(1, 2, 10, 50), 1, -1},  // equal f: lower g first (higher g last)
      {tile(1, 5, 10, 50), tile(1, 2, 10, 50), -1, -1}, // then higher y first
      {tile(6, 2, 10, 50), tile(1, 2, 10, 50), -1, -1}, // then higher x first
      {tile(1, 2, 20, 50), tile(1, 2, 10, 40), -1, -1}, // equal f − g: higher g first when nearest
  };
  const auto sign = [](int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
  for (const Case& c : cases) {
    EXPECT_EQ(sign(MapManager::tileDataCompare(c.a, c.b)), c.compare);
    EXPECT_EQ(sign(MapManager::tileDataCompare(c.b, c.a)), -c.compare);
    EXPECT_EQ(sign(MapManager::tileDataNearest(c.a, c.b)), c.nearest);
    delete c.a;
    delete c.b;
  }

  TriangleSearchNode t[4];
  const int fg[4][2] = {{40, 10}, {40, 10}, {30, 25}, {30, 5}};
  for (int k = 0; k < 4; ++k) {
    t[k].index = k;
    t[k].f = fg[k][0];
    t[k].g = fg[k][1];
  }
  EXPECT_LT(MapManager::triCompare(&t[0], &t[2]), 0);  // higher f first
  EXPECT_LT(MapManager::triCompare(&t[1], &t[0]), 0);  // equal f: higher index first
  EXPECT_EQ(MapManager::triCompare(&t[1], &t[1]), 0);
  EXPECT_LT(MapManager::triNearest(&t[2], &t[3]), 0);  // f − g of 5 before 25
  EXPECT_GT(MapManager::triNearest(&t[1], &t[3]), 0);  // 30 after 25
  EXPECT_LT(MapManager::triNearest(&t[1], &t[0]), 0);  // equal f − g and g: higher index first
}

}  // namespace
