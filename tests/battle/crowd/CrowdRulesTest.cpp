// The crowd's own rules on top of reciprocal avoidance: coinciding pairs, the
// speed cap, idle teammates, fliers, harvesters at work, leaping spiders,
// switched-off obstacles and the reach of obstacle areas; and the degenerate
// cases of the avoidance itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "CrowdTestKit.h"
#include "battle/crowd/LinearProgram.h"
#include "battle/map/TileData.h"

namespace {

using crowdtest::TestSoldier;
using RVO::Vector2;

constexpr float kSpeed = 105.0f;

class CrowdRules : public ::testing::Test {
 protected:
  void SetUp() override {
    crowdtest::loadOpenMap(map);
    resetCrowd();
  }

  // A fresh simulator with nobody in it.
  void resetCrowd() {
    soldiers.clear();
    crowd = std::make_unique<RVO::RVOSimulator>();
    crowd->setMap(&map);
    crowd->setTimeStep(crowdtest::kFrameSeconds);
  }

  TestSoldier* add(int32_t unitId, int32_t team, const Vector2& at, float maxSpeed = kSpeed) {
    soldiers.push_back(std::make_unique<TestSoldier>(map, unitId, team, at));
    TestSoldier* soldier = soldiers.back().get();
    soldier->setMaxSpeed(maxSpeed);
    crowd->addAgent(soldier);
    return soldier;
  }

  // One frame: every soldier in `movers` wants to go at `velocity`, the others
  // stand idle with their maximum speed as set.
  void step(const std::vector<std::pair<TestSoldier*, Vector2>>& movers = {}) {
    for (const auto& soldier : soldiers) soldier->setPrefVelocity(Vector2());
    for (const auto& mover : movers) mover.first->setPrefVelocity(mover.second);
    crowd->doStep();
  }

  bool listsAsNeighbour(const TestSoldier& who, const TestSoldier& other) const {
    for (const auto& entry : who.getAgentNeighbors()) {
      if (entry.second == &other) return true;
    }
    return false;
  }

  MapManager map;
  std::unique_ptr<RVO::RVOSimulator> crowd;
  std::vector<std::unique_ptr<TestSoldier>> soldiers;
};

// --- A coinciding idle pair

struct EscapeCase {
  int32_t unitId;
  Vector2 direction;  // not normalised
};

TEST_F(CrowdRules, OfACoincidingIdlePairTheEarlierStaysAndTheLaterLeavesByItsUnitId) {
  const EscapeCase cases[] = {{10000, {0, 1}},  {10001, {1, 1}},   {10002, {1, 0}},  {10003, {1, -1}},
                              {10004, {0, -1}}, {10005, {-1, -1}}, {10006, {-1, 0}}, {10007, {-1, 1}}};
  for (const EscapeCase& c : cases) {
    resetCrowd();
    TestSoldier* earlier = add(20001, 1, Vector2(700, 420));
    TestSoldier* later = add(c.unitId, 1, Vector2(700, 420));
    step();

    EXPECT_EQ(earlier->getVelocity(), Vector2()) << c.unitId;
    EXPECT_EQ(earlier->getPositionAgent(), Vector2(700, 420)) << c.unitId;
    EXPECT_TRUE(earlier->getOrcaLines().empty()) << c.unitId;
    const Vector2 expected = RVO::normalize(c.direction) * kSpeed;
    EXPECT_NEAR(later->getVelocity().x, expected.x, 0.01f) << c.unitId;
    EXPECT_NEAR(later->getVelocity().y, expected.y, 0.01f) << c.unitId;
    EXPECT_FALSE(earlier->getCollisionMark()) << "marks last one step only";
  }
}

TEST_F(CrowdRules, TheEscapeVectorGrowsWithTheAgentId) {
  // k = agent id mod 100 + 50 sets the length of the cut-off vector, so the
  // line's point lies at half of (combined radius / time step - k).
  for (int i = 0; i < 149; ++i) add(30000 + i, 1, Vector2(100, 420));  // far away, ids 0..148
  TestSoldier* earlier = add(20001, 1, Vector2(700, 420));              // id 149
  TestSoldier* later = add(10000, 1, Vector2(700, 420));                // id 150: k = 100, direction (0, 1)
  ASSERT_EQ(later->getID(), 150);
  step();

  ASSERT_TRUE(earlier->getOrcaLines().empty());
  ASSERT_EQ(later->getOrcaLines().size(), 1u);
  const RVO::Line& line = later->getOrcaLines()[0];
  EXPECT_FLOAT_EQ(line.point.x, 0.0f);
  EXPECT_FLOAT_EQ(line.point.y, 0.5f * (34.0f / 0.025f - 100.0f));
  EXPECT_FLOAT_EQ(line.direction.x, 1.0f);
  EXPECT_FLOAT_EQ(line.direction.y, 0.0f);
}

// --- The speed cap

struct CapCase {
  std::string name;
  int agentsBefore;  // the soldier's agent id
  Vector2 wanted;
  Vector2 result;
};

TEST_F(CrowdRules, AFastVelocityWithBothComponentsIsReplacedByTheIdsUnitVector) {
  const CapCase cases[] = {{"one component zero is kept", 0, {0, 600}, {0, 600}},
                           {"id 0", 0, {500, 500}, {0, 1}},
                           {"id 1", 1, {500, 500}, {1, 0}},
                           {"id 2", 2, {500, 500}, {0, -1}},
                           {"id 3", 3, {500, 500}, {-1, 0}},
                           {"below the cap is kept", 0, {380, 380}, {380, 380}}};
  for (const CapCase& c : cases) {
    resetCrowd();
    for (int i = 0; i < c.agentsBefore; ++i) add(30000 + i, 1, Vector2(100, 100 + 60.0f * i));
    TestSoldier* fast = add(10001, 1, Vector2(700, 420), 1000.0f);
    step({{fast, c.wanted}});
    EXPECT_EQ(fast->getVelocity(), c.result) << c.name;
    EXPECT_EQ(fast->getNewVelocity(), c.result) << c.name;
  }
}

// --- Who avoids whom

TEST_F(CrowdRules, ASoldierThatCannotMoveKeepsStillYetIsAvoided) {
  TestSoldier* post = add(10001, 2, Vector2(700, 420), 0.0f);
  TestSoldier* mover = add(10002, 1, Vector2(640, 424));
  float closest = 1e9f;
  for (int frame = 0; frame < 80; ++frame) {
    step({{mover, Vector2(kSpeed, 0)}});
    closest = std::min(closest, crowdtest::distance(mover->getPositionAgent(), post->getPositionAgent()));
    EXPECT_EQ(post->getVelocity(), Vector2());
    EXPECT_TRUE(post->getAgentNeighbors().empty()) << "a still soldier gathers nobody";
  }
  EXPECT_GE(closest, 34.0f - 1.0f);
  EXPECT_GT(mover->getPositionAgent().x, 740.0f) << "it went round";
}

TEST_F(CrowdRules, AMoverPassesThroughAnIdleTeammateThatStepsAside) {
  TestSoldier* idle = add(10001, 1, Vector2(700, 420));
  TestSoldier* mover = add(10002, 1, Vector2(650, 420));
  bool sawIdle = false;
  for (int frame = 0; frame < 12; ++frame) {
    step({{mover, Vector2(kSpeed, 0)}});
    if (listsAsNeighbour(*mover, *idle)) {
      sawIdle = true;
      EXPECT_TRUE(mover->getOrcaLines().empty()) << "no line for an idle teammate";
    }
    EXPECT_EQ(mover->getVelocity(), Vector2(kSpeed, 0)) << frame;
  }
  EXPECT_TRUE(sawIdle);
  EXPECT_NE(idle->getPositionAgent(), Vector2(700, 420)) << "the idle one moved aside";
}

TEST_F(CrowdRules, AMoverAvoidsAnIdleTeammateThatCannotMoveAndAnIdleEnemy) {
  for (const bool teammate : {true, false}) {
    resetCrowd();
    TestSoldier* idle = add(10001, teammate ? 1 : 2, Vector2(700, 420), teammate ? 0.0f : kSpeed);
    TestSoldier* mover = add(10002, 1, Vector2(650, 420));
    step({{mover, Vector2(kSpeed, 0)}});
    ASSERT_TRUE(listsAsNeighbour(*mover, *idle)) << teammate;
    EXPECT_EQ(mover->getOrcaLines().size(), 1u) << teammate;
  }
}

struct FilterCase {
  std::string name;
  bool firstFlies, secondFlies;
  bool firstMoving;          // the first one's unit status is "move"
  bool firstHasWaypoints;
  bool secondMoving;
  bool firstHarvesting, secondHarvesting;
  bool sameTeam;
  bool firstLeaps, secondLeaps;
  bool firstSeesSecond;
};

TEST_F(CrowdRules, NeighboursAreFilteredByAirGroundWorkAndLeap) {
  const FilterCase cases[] = {
      {"ground sees ground", false, false, false, false, false, false, false, false, false, false, true},
      {"ground ignores a flier", false, true, false, false, false, false, false, false, false, false, false},
      {"a flier ignores ground", true, false, false, false, false, false, false, false, false, false, false},
      {"idle fliers see each other", true, true, false, false, false, false, false, false, false, false, true},
      {"a moving flier sees nobody", true, true, true, false, false, false, false, false, false, false, false},
      {"a flier with waypoints sees nobody", true, true, false, true, false, false, false, false, false, false,
       false},
      {"nobody sees a moving flier", true, true, false, false, true, false, false, false, false, false, false},
      {"moving ground sees moving ground", false, false, true, false, true, false, false, false, false, false, true},
      {"a working harvester ignores its team", false, false, false, false, false, true, false, true, false, false,
       false},
      {"the team ignores a working harvester", false, false, false, false, false, false, true, true, false, false,
       false},
      {"a working harvester sees enemies", false, false, false, false, false, true, false, false, false, false,
       true},
      {"a leaping spider sees nobody", false, false, false, false, false, false, false, false, true, false, false},
      {"nobody sees a leaping spider", false, false, false, false, false, false, false, false, false, true, false},
  };
  for (const FilterCase& c : cases) {
    resetCrowd();
    TestSoldier* first = add(10001, 1, Vector2(700, 420), 0.0f);
    TestSoldier* second = add(10002, c.sameTeam ? 1 : 2, Vector2(730, 420), 0.0f);
    first->flying = c.firstFlies;
    second->flying = c.secondFlies;
    first->moving = c.firstMoving;
    first->hasWaypoints = c.firstHasWaypoints;
    second->moving = c.secondMoving;
    first->workingHarvester = c.firstHarvesting;
    second->workingHarvester = c.secondHarvesting;
    first->leaping = c.firstLeaps;
    second->leaping = c.secondLeaps;
    first->setMaxSpeed(kSpeed);  // only the first one looks
    step();
    EXPECT_EQ(listsAsNeighbour(*first, *second), c.firstSeesSecond) << c.name;
  }
}

TEST_F(CrowdRules, MovingFliersPassThroughEachOtherAndIdleOnesSpread) {
  TestSoldier* east = add(10001, 1, Vector2(760, 420));
  TestSoldier* west = add(10002, 2, Vector2(640, 420));
  east->flying = west->flying = true;
  for (int frame = 0; frame < 40; ++frame) step({{east, Vector2(-kSpeed, 0)}, {west, Vector2(kSpeed, 0)}});
  EXPECT_LT(east->getPositionAgent().x, west->getPositionAgent().x) << "straight through";
  EXPECT_FLOAT_EQ(east->getPositionAgent().y, 420.0f);

  TestSoldier* a = add(10003, 1, Vector2(700, 600));
  TestSoldier* b = add(10004, 1, Vector2(710, 600));
  a->flying = b->flying = true;
  for (int frame = 0; frame < 40; ++frame) step();
  EXPECT_GE(crowdtest::distance(a->getPositionAgent(), b->getPositionAgent()), 34.0f - 1.0f);
}

TEST_F(CrowdRules, DeadSoldiersAndSoldiersOffTheirOwnTileAreNotCountedTwice) {
  TestSoldier* looker = add(10001, 1, Vector2(700, 420));
  TestSoldier* dead = add(10002, 2, Vector2(720, 420));
  dead->hp = 0;
  // Close to a tile corner a soldier stands on several tiles.
  const engine::Vec2 corner = map.tileToPoint(engine::Vec2(21, 20));
  TestSoldier* straddling = add(10003, 2, Vector2(corner.x + 1.0f, corner.y + 1.0f));
  step();
  EXPECT_FALSE(listsAsNeighbour(*looker, *dead));
  int seen = 0;
  for (const auto& entry : looker->getAgentNeighbors()) seen += entry.second == straddling ? 1 : 0;
  EXPECT_EQ(seen, 1);
}

TEST_F(CrowdRules, TheNearestNeighboursAreKeptUpToTheMost) {
  TestSoldier* looker = add(10001, 1, Vector2(700, 420));
  looker->setMaxNeighbors(3);
  for (int i = 0; i < 6; ++i) add(10010 + i, 2, Vector2(700.0f + 50.0f - 5.0f * static_cast<float>(i), 420), 0.0f);
  step();
  ASSERT_EQ(looker->getAgentNeighbors().size(), 3u);
  EXPECT_EQ(looker->getAgentNeighbors()[0].second, soldiers[6].get());
  EXPECT_EQ(looker->getAgentNeighbors()[1].second, soldiers[5].get());
  EXPECT_EQ(looker->getAgentNeighbors()[2].second, soldiers[4].get());
}

TEST_F(CrowdRules, EqualDistancesKeepTheOrderOfTheTilesList) {
  // Two soldiers as far from the looker, on one tile: the one listed there
  // first comes first. A soldier that leaves the tile and comes back is
  // listed last.
  const engine::Vec2 c = map.tileCenter(20, 20);
  TestSoldier* looker = add(10001, 1, Vector2(c.x, c.y - 20.0f));
  TestSoldier* left = add(10002, 2, Vector2(c.x - 30.0f, c.y), 0.0f);
  TestSoldier* right = add(10003, 2, Vector2(c.x + 30.0f, c.y), 0.0f);
  for (const float x : {c.x - 30.0f, c.x + 30.0f}) {
    const engine::Vec2 tile = map.pointToTile(engine::Vec2(x, c.y));
    ASSERT_EQ(static_cast<int>(tile.x), 20);
    ASSERT_EQ(static_cast<int>(tile.y), 20);
  }
  const auto neighbourOrder = [&] {
    std::vector<const RVO::Agent*> order;
    for (const auto& entry : looker->getAgentNeighbors()) order.push_back(entry.second);
    return order;
  };
  step();
  EXPECT_EQ(neighbourOrder(), (std::vector<const RVO::Agent*>{left, right}));
  const Vector2 back = left->getPositionAgent();
  left->place(Vector2(100, 100));
  left->place(back);
  step();
  EXPECT_EQ(neighbourOrder(), (std::vector<const RVO::Agent*>{right, left}));
}

TEST_F(CrowdRules, ASoldierOnTheMapOutsideTheCrowdIsMetAsItIsNow) {
  // Left out of the crowd, it is still on its tiles: its state is read when
  // the scan meets it, so a flier is no longer met by ground soldiers.
  TestSoldier* looker = add(10001, 1, Vector2(700, 420));
  TestSoldier* outside = add(10002, 2, Vector2(730, 420), 0.0f);
  crowd->removeAgent(outside);
  step();
  EXPECT_TRUE(listsAsNeighbour(*looker, *outside));
  outside->flying = true;
  step();
  EXPECT_FALSE(listsAsNeighbour(*looker, *outside));
}

TEST_F(CrowdRules, ASimulatorMovedToALargerMapScansItsWholeGrid) {
  TestSoldier* looker = add(10001, 1, Vector2(700, 420));
  TestSoldier* other = add(10002, 2, Vector2(730, 420), 0.0f);
  step();
  ASSERT_TRUE(listsAsNeighbour(*looker, *other));
  crowd->removeAgent(looker);
  crowd->removeAgent(other);
  // The same simulator on an open map of 80 tiles a side: soldiers on tiles
  // beyond the first map's grid meet.
  MapManager large;
  crowdtest::loadOpenMap(large, 80);
  const engine::Vec2 far = large.tileCenter(70, 50);
  TestSoldier farLooker(large, 10003, 1, Vector2(far.x, far.y));
  TestSoldier farOther(large, 10004, 2, Vector2(far.x + 30.0f, far.y));
  farLooker.setMaxSpeed(kSpeed);
  crowd->setMap(&large);
  crowd->addAgent(&farLooker);
  crowd->addAgent(&farOther);
  crowd->doStep();
  EXPECT_TRUE(listsAsNeighbour(farLooker, farOther));
  crowd->removeAgent(&farLooker);
  crowd->removeAgent(&farOther);
}

TEST_F(CrowdRules, NeighboursAreThoseOfAPlainScanOfTheSevenBySevenTiles) {
  // A map of 140 tiles a side (rows of three 64-tile words): soldiers two to
  // a tile along its middle columns, thickest where the scan's rows cross a
  // word or leave the grid; some dead, one outside the crowd. Each agent's
  // list must be the nearest of those a plain walk over its 49 tiles meets
  // (own tile, alive, not itself), ties in the walk's order; half of them keep
  // 4, the others all within a range beyond the scan.
  constexpr int kSide = 140;
  MapManager large;
  crowdtest::loadOpenMap(large, kSide);
  resetCrowd();
  crowd->setMap(&large);
  std::vector<std::unique_ptr<TestSoldier>> crowdOf;
  uint32_t seed = 12345;
  const auto fraction = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return 0.05f + 0.9f * static_cast<float>((seed >> 8) % 1000) / 1000.0f;
  };
  for (int x = 68; x <= 72; ++x) {
    for (const int y : {0, 1, 2, 3, 30, 61, 62, 63, 64, 65, 66, 67, 125, 126, 127, 128, 129, 136, 137, 138, 139}) {
      for (int k = 0; k < 2; ++k) {
        const engine::Vec2 p = large.tileToPoint(engine::Vec2(x + fraction(), y + fraction()));
        crowdOf.push_back(std::make_unique<TestSoldier>(large, 20000 + int32_t(crowdOf.size()), 1, Vector2(p.x, p.y)));
        TestSoldier* soldier = crowdOf.back().get();
        soldier->setNeighborDist(250.0f);  // past the 49 tiles: all of them count
        soldier->setMaxNeighbors(crowdOf.size() % 2 == 0 ? 4 : 64);
        soldier->setMaxSpeed(kSpeed);
        if (crowdOf.size() % 7 == 3) soldier->hp = 0;
        crowd->addAgent(soldier);
      }
    }
  }
  constexpr size_t kOutside = 8;  // on tile (68, 30), among few
  crowd->removeAgent(crowdOf[kOutside].get());
  const auto ownTile = [](const TestSoldier& s) {
    const engine::Vec2 t = s.getTile();
    return std::make_pair(static_cast<int>(t.x), static_cast<int>(t.y));
  };
  std::vector<std::vector<const RVO::Agent*>> expected;
  for (const auto& looker : crowdOf) {
    std::vector<std::pair<std::pair<float, size_t>, const RVO::Agent*>> met;  // distance, walk order
    const auto [tx, ty] = ownTile(*looker);
    for (int x = tx - 3; x <= tx + 3; ++x) {
      for (int y = ty - 3; y <= ty + 3; ++y) {
        const TileData* tile = large.getTileData(x, y);
        if (tile == nullptr) continue;
        for (MapUnit* unit : tile->units) {
          const auto* other = static_cast<const TestSoldier*>(unit->getCrowdAgent());
          if (other == looker.get() || other->hp <= 0 || ownTile(*other) != std::make_pair(x, y)) continue;
          const float distSq = RVO::absSq(looker->getPositionAgent() - other->getPositionAgent());
          if (distSq < RVO::sqr(looker->getNeighborDist())) met.push_back({{distSq, met.size()}, other});
        }
      }
    }
    std::sort(met.begin(), met.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const RVO::Agent*> nearest;
    for (size_t k = 0; k < met.size() && k < looker->getMaxNeighbors(); ++k) nearest.push_back(met[k].second);
    expected.push_back(nearest);
  }
  crowd->doStep();
  size_t listed = 0;
  for (size_t k = 0; k < crowdOf.size(); ++k) {
    if (k == kOutside) continue;  // outside the crowd: no list of its own
    std::vector<const RVO::Agent*> got;
    for (const auto& entry : crowdOf[k]->getAgentNeighbors()) got.push_back(entry.second);
    EXPECT_EQ(got, expected[k]) << "soldier " << k << " on tile " << ownTile(*crowdOf[k]).second;
    listed += got.size();
  }
  EXPECT_GT(listed, crowdOf.size() * 2) << "the soldiers stand close enough to meet";
  EXPECT_TRUE(std::any_of(expected.begin(), expected.end(),
                          [&](const auto& list) { return std::count(list.begin(), list.end(), crowdOf[kOutside].get()) > 0; }))
      << "the soldier outside the crowd is met";
  for (const auto& soldier : crowdOf) {
    if (soldier.get() != crowdOf[kOutside].get()) crowd->removeAgent(soldier.get());
  }
}

TEST_F(CrowdRules, AMapWithoutItsGridYetGivesNoNeighboursUntilLoaded) {
  MapManager unloaded;  // no grid: 0 tiles a side
  resetCrowd();
  crowd->setMap(&unloaded);
  TestSoldier looker(unloaded, 10001, 1, Vector2(700, 420));
  TestSoldier other(unloaded, 10002, 2, Vector2(730, 420));
  looker.setMaxSpeed(kSpeed);
  crowd->addAgent(&looker);
  crowd->addAgent(&other);
  crowd->doStep();
  EXPECT_TRUE(looker.getAgentNeighbors().empty());
  crowdtest::loadOpenMap(unloaded);
  looker.place(Vector2(701, 420));  // another tile: listed on the new grid's tiles
  other.place(Vector2(731, 420));
  crowd->doStep();
  EXPECT_TRUE(listsAsNeighbour(looker, other));
  crowd->removeAgent(&looker);
  crowd->removeAgent(&other);
}

// --- Obstacles

TEST_F(CrowdRules, ASwitchedOffBuildingStaysListedButStopsNobody) {
  // A building footprint: its obstacle index on the tiles it covers.
  const float x0 = 720, y0 = 380, x1 = 780, y1 = 460;
  const int32_t index = crowd->addObstacle({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, false);
  ASSERT_EQ(index, 0);
  EXPECT_TRUE(crowd->getObstacleAreas().empty());
  for (int x = 19; x <= 23; ++x) {
    for (int y = 18; y <= 22; ++y) map.setObstacleId(x, y, index);
  }
  TestSoldier* soldier = add(10001, 1, Vector2(690, 420));
  for (int frame = 0; frame < 40; ++frame) step({{soldier, Vector2(kSpeed, 0)}});
  EXPECT_LE(soldier->getPositionAgent().x, x0 - 17.0f + 1.0f) << "held by the building";
  ASSERT_FALSE(soldier->getObstacleNeighbors().empty());

  crowd->removeObstacle(2);  // any vertex switches the whole polygon off
  for (const RVO::Obstacle& vertex : crowd->getObstacles()) EXPECT_FALSE(vertex.active);
  step({{soldier, Vector2(kSpeed, 0)}});
  EXPECT_FALSE(soldier->getObstacleNeighbors().empty()) << "the edges stay listed";
  EXPECT_TRUE(soldier->getOrcaLines().empty()) << "but give no line";
  for (int frame = 0; frame < 40; ++frame) step({{soldier, Vector2(kSpeed, 0)}});
  EXPECT_GT(soldier->getPositionAgent().x, x1) << "walks through where it stood";
}

TEST_F(CrowdRules, AnObstacleNeedsTwoVertices) {
  EXPECT_EQ(crowd->addObstacle({}, true), -1);
  EXPECT_EQ(crowd->addObstacle({{1, 1}}, true), -1);
  EXPECT_TRUE(crowd->getObstacles().empty());
  EXPECT_TRUE(crowd->getObstacleAreas().empty());
  EXPECT_EQ(crowd->addObstacle({{1, 1}, {5, 1}}, true), 0);
  EXPECT_EQ(crowd->addObstacle({{9, 1}, {12, 1}, {12, 4}}, false), 2);
  ASSERT_EQ(crowd->getObstacles().size(), 5u);
  EXPECT_TRUE(crowd->getObstacles()[0].isConvex);
  EXPECT_EQ(crowd->getObstacles()[1].next, &crowd->getObstacles()[0]);
  EXPECT_EQ(crowd->getObstacles()[2].prev, &crowd->getObstacles()[4]);
  EXPECT_EQ(crowd->getObstacles()[4].id, 4u);
  crowd->removeObstacle(99);  // no such vertex: nothing changes
  for (const RVO::Obstacle& vertex : crowd->getObstacles()) EXPECT_TRUE(vertex.active);
}

struct AreaCase {
  std::string name;
  Vector2 at;
  bool gathers;
};

TEST_F(CrowdRules, AnObstacleAreaReachesATileAroundThePolygonEdgesIncluded) {
  // Polygon box (700..760) × (500..540): area (560..900) × (416..624).
  ASSERT_EQ(crowd->addObstacle({{700, 500}, {760, 500}, {760, 540}, {700, 540}}, true), 0);
  ASSERT_EQ(crowd->getObstacleAreas().size(), 1u);
  const RVO::ObstacleArea& area = crowd->getObstacleAreas()[0];
  EXPECT_EQ(area.x, 560.0f);
  EXPECT_EQ(area.y, 416.0f);
  EXPECT_EQ(area.width, 340.0f);
  EXPECT_EQ(area.height, 208.0f);

  const AreaCase cases[] = {{"on the lower edge", {730, 416}, true},
                            {"just below", {730, 415.75f}, false},
                            {"on the upper edge", {730, 624}, true},
                            {"just above", {730, 624.25f}, false},
                            {"inside", {730, 450}, true}};
  for (const AreaCase& c : cases) {
    soldiers.clear();
    TestSoldier* soldier = add(10001, 1, c.at, 200.0f);  // reach 17 + 0.5 × 200 = 117 pixels
    step();
    EXPECT_EQ(!soldier->getObstacleNeighbors().empty(), c.gathers) << c.name;
    crowd->removeAgent(soldier);
  }
}

TEST_F(CrowdRules, EveryAreaHoldingTheAgentIsGatheredNoOtherEdgesIncluded) {
  // Six polygons 400 pixels apart, each with its area (the areas are tested
  // four at a time): polygon p's box (700 + 400p .. 760 + 400p) × (500..540),
  // its area's y from 416 to 624. On the edge of an area the agent gathers
  // that polygon's edges and no other's; just outside, none.
  for (int p = 0; p < 6; ++p) {
    const float x = 700.0f + 400.0f * static_cast<float>(p);
    ASSERT_EQ(crowd->addObstacle({{x, 500}, {x + 60, 500}, {x + 60, 540}, {x, 540}}, true), 4 * p);
  }
  ASSERT_EQ(crowd->getObstacleAreas().size(), 6u);
  const AreaCase sides[] = {{"on the lower edge", {30, 416}, true},
                            {"just below", {30, 415.75f}, false},
                            {"on the upper edge", {30, 624}, true},
                            {"just above", {30, 624.25f}, false}};
  for (const int p : {0, 3, 4, 5}) {
    for (const AreaCase& c : sides) {
      soldiers.clear();
      const Vector2 at(700.0f + 400.0f * static_cast<float>(p) + c.at.x, c.at.y);
      TestSoldier* soldier = add(10001, 1, at, 200.0f);  // reach 117 pixels
      step();
      EXPECT_EQ(!soldier->getObstacleNeighbors().empty(), c.gathers) << "polygon " << p << ", " << c.name;
      for (const auto& neighbour : soldier->getObstacleNeighbors()) {
        EXPECT_EQ(neighbour.second->id / 4, static_cast<uint32_t>(p)) << "polygon " << p << ", " << c.name;
      }
      crowd->removeAgent(soldier);
    }
  }
}

TEST_F(CrowdRules, ObstacleEdgesAreGatheredRoundTheRingFromTheListedVertex) {
  // A zigzag ring of 40 vertices (edges in runs, many of them out of range),
  // listed on every tile by its vertex 13: from points inside, outside and on
  // the ring, the gathered edges are every edge seen from outside within range
  // of its line and of itself, nearest first, equal distances in ring order
  // from vertex 13.
  std::vector<Vector2> ring;
  for (int k = 0; k < 10; ++k) ring.emplace_back(400.0f + 60.0f * k, 250.0f + 17.0f * (k % 2));
  for (int k = 0; k < 10; ++k) ring.emplace_back(1000.0f + 13.0f * (k % 2), 250.0f + 45.0f * k);
  for (int k = 0; k < 10; ++k) ring.emplace_back(1000.0f - 60.0f * k, 700.0f - 17.0f * (k % 2));
  for (int k = 0; k < 10; ++k) ring.emplace_back(400.0f - 13.0f * (k % 2), 700.0f - 45.0f * k);
  const uint32_t n = static_cast<uint32_t>(ring.size());
  ASSERT_EQ(crowd->addObstacle(ring, false), 0);
  constexpr uint32_t kListed = 13;
  for (int x = 0; x < crowdtest::kMapTiles; ++x) {
    for (int y = 0; y < crowdtest::kMapTiles; ++y) {
      map.setObstacleId(x, y, kListed);
    }
  }
  TestSoldier* soldier = add(10001, 1, Vector2(300, 200), 0.0f);
  soldier->setMaxSpeed(kSpeed);
  const float rangeSq = RVO::sqr(soldier->getTimeHorizonObst() * kSpeed + soldier->getRadius());
  int gathered = 0;
  for (float x = 310.0f; x < 1100.0f; x += 23.0f) {
    for (float y = 200.0f; y < 760.0f; y += 19.0f) {
      const Vector2 at(x, y);
      soldier->place(at);
      std::vector<std::pair<float, uint32_t>> expected;  // in ring order from the listed vertex
      for (uint32_t k = 0; k < n; ++k) {
        const uint32_t edge = (kListed + k) % n;
        const Vector2& a = ring[edge];
        const Vector2& b = ring[(edge + 1) % n];
        const float side = RVO::leftOf(a, b, at);
        if (side < 0.0f && rangeSq > RVO::sqr(side) / RVO::absSq(b - a)) {
          const float distSq = RVO::distSqPointLineSegment(a, b, at);
          if (distSq < rangeSq) expected.emplace_back(distSq, edge);
        }
      }
      // Nearest first; equal distances keep the ring order.
      for (size_t i = 1; i < expected.size(); ++i) {
        for (size_t j = i; j > 0 && expected[j].first < expected[j - 1].first; --j) {
          std::swap(expected[j], expected[j - 1]);
        }
      }
      step();
      std::vector<std::pair<float, uint32_t>> actual;
      for (const auto& entry : soldier->getObstacleNeighbors()) actual.emplace_back(entry.first, entry.second->id);
      ASSERT_EQ(actual, expected) << "at " << x << ", " << y;
      gathered += actual.empty() ? 0 : 1;
    }
  }
  EXPECT_GT(gathered, 100);
}

TEST_F(CrowdRules, ObstacleNeighboursAreGatheredAgainOnlyOnAnotherTile) {
  ASSERT_EQ(crowd->addObstacle({{700, 500}, {760, 500}, {760, 540}, {700, 540}}, true), 0);
  TestSoldier* soldier = add(10001, 1, Vector2(730, 470));
  step();
  ASSERT_EQ(soldier->getObstacleNeighbors().size(), 1u);
  EXPECT_EQ(soldier->getObstacleNeighbors()[0].second, &crowd->getObstacles()[0]);
  EXPECT_EQ(soldier->getObstacleTile(), RVO::Vector2(soldier->getTile().x, soldier->getTile().y));
  // A second obstacle on the same tile is not seen until the soldier moves.
  crowd->addObstacle({{720, 440}, {740, 440}, {740, 445}, {720, 445}}, true);
  step();
  EXPECT_EQ(soldier->getObstacleNeighbors().size(), 1u);
  step({{soldier, Vector2(0, -10)}});  // a quarter pixel down: another float tile
  step();
  EXPECT_GE(soldier->getObstacleNeighbors().size(), 2u);
}

TEST_F(CrowdRules, ObstacleIdsListedOrClearedNearAWalkerAreSeenOnItsNextFloatTile) {
  // The walker keeps to one integer tile while ids are listed and cleared
  // around it, and while the crowd moves to another map listing other ids.
  const int32_t near = crowd->addObstacle({{740, 400}, {740, 440}, {780, 440}, {780, 400}}, false);
  const int32_t farther = crowd->addObstacle({{640, 400}, {640, 440}, {660, 440}, {660, 400}}, false);
  const engine::Vec2 c = map.tileCenter(20, 20);
  TestSoldier* walker = add(10001, 1, Vector2(c.x, c.y));
  const auto crawl = [&] { step({{walker, Vector2(0, -4)}}); };  // a tenth of a pixel a frame
  const auto listed = [&] {
    std::vector<uint32_t> ids;
    for (const auto& entry : walker->getObstacleNeighbors()) ids.push_back(entry.second->id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
  };
  const auto polygonOf = [&](uint32_t vertex) { return vertex < static_cast<uint32_t>(farther) ? near : farther; };
  const auto polygonsListed = [&] {
    std::vector<int32_t> polygons;
    for (const uint32_t id : listed()) polygons.push_back(polygonOf(id));
    polygons.erase(std::unique(polygons.begin(), polygons.end()), polygons.end());
    return polygons;
  };
  crawl();
  EXPECT_TRUE(walker->getObstacleNeighbors().empty());
  map.setObstacleId(21, 19, near);
  crawl();
  EXPECT_EQ(polygonsListed(), std::vector<int32_t>{near});
  map.setObstacleId(18, 20, farther);
  crawl();
  EXPECT_EQ(polygonsListed(), (std::vector<int32_t>{near, farther}));
  map.setObstacleId(21, 19, -1);
  crawl();
  EXPECT_EQ(polygonsListed(), std::vector<int32_t>{farther});
  ASSERT_EQ(static_cast<int>(walker->getTile().x), 20);
  ASSERT_EQ(static_cast<int>(walker->getTile().y), 20);

  // A second open map, its grid like the first and its ids changed as often,
  // listing the near obstacle where the first lists the farther one: on it
  // the walker sees the near one.
  MapManager other;
  crowdtest::loadOpenMap(other);
  other.setObstacleId(18, 20, near);
  other.setObstacleId(21, 19, near);
  other.setObstacleId(21, 19, -1);
  crowd->setMap(&other);
  crawl();
  EXPECT_EQ(polygonsListed(), std::vector<int32_t>{near});
  crowd->setMap(&map);
  crawl();
  EXPECT_EQ(polygonsListed(), std::vector<int32_t>{farther});
  ASSERT_EQ(static_cast<int>(walker->getTile().y), 20);
}

// --- Degenerate cases

// A negative zero shown as 0, NaN as nan.
std::string text(float value) {
  char out[32];
  std::snprintf(out, sizeof out, "%g", static_cast<double>(value + 0.0f));
  return out;
}

std::string text(const Vector2& v) { return "(" + text(v.x) + ", " + text(v.y) + ")"; }

struct DegenerateCase {
  std::string name;
  std::function<std::string()> run;  // what the case leaves, as text
  std::string expected;
};

TEST_F(CrowdRules, DegenerateCasesGiveSoundVelocitiesAndLists) {
  const DegenerateCase cases[] = {
      {"an agent whose position projects exactly onto an edge's end, inside its radius",
       [&] {
         // The building's lower edge runs from (680, 300) to (720, 300); the
         // agent stands 10 pixels below its right end and presses upward.
         crowd->addObstacle({{680, 300}, {720, 300}, {720, 460}, {680, 460}}, true);
         TestSoldier* soldier = add(10001, 1, Vector2(720, 290));
         for (int frame = 0; frame < 20; ++frame) step({{soldier, Vector2(0, kSpeed)}});
         // The edge is listed at the distance to its end (the foot of the
         // perpendicular there), as the gathering's lanes measure it.
         std::string lines;
         for (const auto& neighbor : soldier->getObstacleNeighbors()) {
           lines += "edge " + std::to_string(neighbor.second->id) + " at " + text(neighbor.first) + ", ";
         }
         for (const RVO::Line& line : soldier->getOrcaLines()) {
           lines += text(line.point) + " along " + text(line.direction) + ", ";
         }
         return lines + "velocity " + text(soldier->getVelocity()) + ", at " + text(soldier->getPositionAgent());
       },
       "edge 0 at 100, (0, 0) along (-1, 0), velocity (0, 0), at (720, 290)"},
      {"a NaN line after the one searched in the least-violation search",
       [] {
         const float nan = std::numeric_limits<float>::quiet_NaN();
         std::vector<RVO::Line> lines(2);
         lines[0].point = Vector2(0, 20);  // broken by 20 at (0, 0)
         lines[0].direction = Vector2(1, 0);
         lines[1].point = Vector2(nan, nan);
         lines[1].direction = Vector2(nan, nan);
         Vector2 result;
         std::vector<RVO::Line> scratch;
         RVO::linearProgram3(lines, 0, 0, 10.0f, result, scratch);
         return "result " + text(result);
       },
       "result (0, 10)"},
      {"an agent with room for no neighbours",
       [&] {
         TestSoldier* looker = add(10001, 1, Vector2(700, 420));
         looker->setMaxNeighbors(0);  // after joining: its list has room reserved
         TestSoldier* other = add(10002, 2, Vector2(750, 420));
         step({{looker, Vector2(kSpeed, 0)}});
         return "neighbours " + std::to_string(looker->getAgentNeighbors().size()) + ", the other's " +
                std::to_string(other->getAgentNeighbors().size()) + ", velocity " + text(looker->getVelocity());
       },
       "neighbours 0, the other's 1, velocity (105, 0)"},
  };
  for (const DegenerateCase& c : cases) {
    resetCrowd();
    EXPECT_EQ(c.run(), c.expected) << c.name;
  }
}

// --- Callbacks

TEST_F(CrowdRules, TheSoldierIsToldWhetherItMovedStoppedOrWasSlowed) {
  TestSoldier* walker = add(10001, 1, Vector2(600, 420));
  step({{walker, Vector2(kSpeed, 0)}});
  EXPECT_EQ(walker->moveCalls, 1);
  EXPECT_EQ(walker->slowCalls, 0);
  step();
  EXPECT_EQ(walker->stopCalls, 1);

  // Wanting to go faster than it may: granted 50 of 105 is below 57 %.
  walker->setMaxSpeed(50.0f);
  walker->setPrefVelocity(Vector2(kSpeed, 0));
  crowd->doStep();
  EXPECT_EQ(walker->slowCalls, 1);

  // A flier that drifts less than a pixel a frame neither moves nor stops.
  TestSoldier* flier = add(10002, 1, Vector2(300, 420));
  flier->flying = true;
  step({{flier, Vector2(20, 0)}});  // half a pixel
  EXPECT_EQ(flier->moveCalls, 0);
  EXPECT_EQ(flier->stopCalls, 0);
  step({{flier, Vector2(80, 0)}});  // two pixels
  EXPECT_EQ(flier->moveCalls, 1);
}

// --- Kept velocities

// A crowd whose agents keep last step's lines and velocity when nothing they
// read changed, beside one that computes every step afresh: before each step
// the second adds an obstacle far from everybody (on no tile, with no area),
// which no agent gathers but which stops every agent from keeping anything.
// The two must stay bit for bit alike through the changes each standing agent
// must notice. Idle soldiers stand; creepers want to move but may go only
// 1e-4 pixels a second, too little to move them off their point, so they
// stand too while wanting to move (the case in which their idle teammates'
// wishes, speeds and teams count); walkers press into a building; a pair on
// one point keeps a collision mark that a third arriving there reads.
struct KeptVelocityCrowd {
  static constexpr float kCreep = 1e-4f;

  explicit KeptVelocityCrowd(bool computeAfresh) : afresh(computeAfresh) {
    crowdtest::loadOpenMap(map);
    sim.setMap(&map);
    sim.setTimeStep(crowdtest::kFrameSeconds);
    const float x0 = 720, y0 = 380, x1 = 780, y1 = 460;
    const int32_t index = sim.addObstacle({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, false);
    for (int x = 19; x <= 23; ++x) {
      for (int y = 18; y <= 22; ++y) map.setObstacleId(x, y, index);
    }
    // Columns: idle (team 1), creepers (team 1), walkers (team 2).
    for (int k = 0; k < 12; ++k) {
      const Vector2 at(560.0f + 40.0f * static_cast<float>(k % 3), 370.0f + 45.0f * static_cast<float>(k / 3));
      add(10001 + k, k % 3 == 2 ? 2 : 1, at, k % 3 == 1 ? kCreep : kSpeed);
    }
    add(10013, 1, Vector2(800, 420), kSpeed);  // idle beside the building's far side
    // A pair on one point, the first unable to move: the second marks itself
    // and stays, each step (it sees only its nearest neighbour, the first).
    add(10014, 1, Vector2(560, 700), 0.0f);
    add(10015, 1, Vector2(560, 700), kSpeed);
    soldiers.back()->setMaxNeighbors(1);
  }

  void add(int32_t unitId, int32_t team, const Vector2& at, float maxSpeed) {
    soldiers.push_back(std::make_unique<TestSoldier>(map, unitId, team, at));
    soldiers.back()->setMaxSpeed(maxSpeed);
    sim.addAgent(soldiers.back().get());
  }

  void step(int frame) {
    if (afresh) {
      const float far = 100000.0f + static_cast<float>(frame);
      sim.addObstacle({{far, far}, {far + 1.0f, far}}, false);
    }
    for (size_t k = 0; k < soldiers.size(); ++k) {
      const bool idle = k % 3 == 0 || k >= 12;
      soldiers[k]->setPrefVelocity(idle ? Vector2() : Vector2(kSpeed, 0.0f));
    }
    // Each change below meets standing neighbours.
    if (frame == 60) soldiers[3]->setPrefVelocity(Vector2(0.0f, kSpeed));  // an idle teammate of creeper 4
    if (frame == 70) soldiers[6]->setRadius(soldiers[6]->getRadius() + 2.0f);
    if (frame == 80) soldiers[9]->setMaxSpeed(0.0f);
    if (frame == 90) soldiers[0]->team = 3;
    if (frame == 100) soldiers[4]->setMaxSpeed(2.0f * kCreep);
    if (frame == 105) soldiers[7]->setPrefVelocity(Vector2(0.0f, -kSpeed));
    if (frame == 110) soldiers[10]->setTimeHorizon(2.0f);
    if (frame == 120) soldiers[12]->setTimeHorizonObst(1.0f);
    if (frame == 130) soldiers[1]->setMaxSpeed(0.0f);
    if (frame == 135) soldiers[1]->setMaxSpeed(kCreep);
    if (frame == 140) soldiers[7]->team = 2;
    if (frame == 150) sim.removeObstacle(0);
    if (frame == 160) {
      // A third on the pair's point: the second's mark sends it away.
      add(10016, 1, Vector2(560, 700), kSpeed);
      soldiers.back()->setPrefVelocity(Vector2());
    }
    sim.doStep();
  }

  MapManager map;  // before the soldiers, who leave its tiles when destroyed
  RVO::RVOSimulator sim;
  std::vector<std::unique_ptr<TestSoldier>> soldiers;
  bool afresh;
};

bool sameBits(const Vector2& a, const Vector2& b) {
  return std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0;
}

TEST(CrowdKeptVelocities, AreTheVelocitiesComputedAfresh) {
  KeptVelocityCrowd kept(false);
  KeptVelocityCrowd afresh(true);
  int standingSteps = 0;  // steps of a soldier at its last position and velocity, with neighbours
  for (int frame = 0; frame < 200; ++frame) {
    std::vector<std::pair<Vector2, Vector2>> before;
    for (const auto& soldier : kept.soldiers) {
      before.emplace_back(soldier->getPositionAgent(), soldier->getVelocity());
    }
    const bool besideTheBuilding = !kept.soldiers[12]->getOrcaLines().empty();
    kept.step(frame);
    afresh.step(frame);
    if (frame == 150) {
      EXPECT_TRUE(besideTheBuilding);
      EXPECT_TRUE(kept.soldiers[12]->getOrcaLines().empty()) << "the switched-off building gives no line";
    }
    ASSERT_EQ(crowdtest::crowdDigest(kept.sim), crowdtest::crowdDigest(afresh.sim)) << "frame " << frame;
    for (size_t k = 0; k < kept.soldiers.size(); ++k) {
      const TestSoldier& a = *kept.soldiers[k];
      const TestSoldier& b = *afresh.soldiers[k];
      const std::vector<RVO::Line>& lines = a.getOrcaLines();
      ASSERT_EQ(lines.size(), b.getOrcaLines().size()) << "frame " << frame << ", soldier " << k;
      for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(sameBits(lines[i].point, b.getOrcaLines()[i].point) &&
                    sameBits(lines[i].direction, b.getOrcaLines()[i].direction))
            << "frame " << frame << ", soldier " << k << ", line " << i;
      }
      if (k < before.size() && sameBits(before[k].first, a.getPositionAgent()) && sameBits(before[k].second, a.getVelocity()) &&
          !a.getAgentNeighbors().empty()) {
        ++standingSteps;
      }
    }
  }
  EXPECT_GT(standingSteps, 1000) << "the crowd must stand still often enough to keep velocities";
}

}  // namespace
