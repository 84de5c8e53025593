// Textbook crowd scenarios on an open map: soldiers of two teams walk to their
// goals and none comes closer to another than the radii's sum less a little
// (the neighbour range of a soldier is short, so a closing pair reacts late).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "CrowdTestKit.h"

namespace {

using crowdtest::TestSoldier;
using crowdtest::Walker;
using RVO::Vector2;

// How far two soldiers may overlap at the closest, in pixels.
constexpr float kOverlapTolerance = 0.5f;
constexpr float kSpeed = 105.0f;  // 1.5 tiles per second

class CrowdScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    crowdtest::loadOpenMap(map);
    sim.setMap(&map);
    sim.setTimeStep(crowdtest::kFrameSeconds);
  }

  TestSoldier* add(int32_t team, const Vector2& at) {
    soldiers.push_back(std::make_unique<TestSoldier>(map, 10001 + static_cast<int32_t>(soldiers.size()), team, at));
    sim.addAgent(soldiers.back().get());
    return soldiers.back().get();
  }

  MapManager map;
  RVO::RVOSimulator sim;
  std::vector<std::unique_ptr<TestSoldier>> soldiers;
};

// The distance from p to the axis-aligned rectangle [x0, x1] × [y0, y1].
float distanceToBox(const Vector2& p, float x0, float y0, float x1, float y1) {
  const float dx = std::max({x0 - p.x, 0.0f, p.x - x1});
  const float dy = std::max({y0 - p.y, 0.0f, p.y - y1});
  return std::sqrt(dx * dx + dy * dy);
}

TEST_F(CrowdScenario, TwoHeadOnPassEachOther) {
  TestSoldier* west = add(1, Vector2(560, 420));
  TestSoldier* east = add(2, Vector2(840, 420));
  const crowdtest::WalkResult result =
      crowdtest::walk(sim, {{west, Vector2(840, 420), kSpeed}, {east, Vector2(560, 420), kSpeed}}, 400);

  EXPECT_GT(result.framesToArrive, 0) << "west at " << west->getPositionAgent().x << ","
                                      << west->getPositionAgent().y;
  EXPECT_GE(result.closestGap, -kOverlapTolerance);
  // They step aside to opposite sides, each to its own right.
  EXPECT_GT(result.framesToArrive, 280.0f / kSpeed / crowdtest::kFrameSeconds);
}

TEST_F(CrowdScenario, FourOnACrossSwapPlaces) {
  const Vector2 centre(700, 420);
  const Vector2 offsets[4] = {{0, 140}, {140, 0}, {0, -140}, {-140, 0}};
  std::vector<Walker> walkers;
  for (int i = 0; i < 4; ++i) {
    TestSoldier* soldier = add(i % 2 == 0 ? 1 : 2, centre + offsets[i]);
    walkers.push_back({soldier, centre - offsets[i], kSpeed});
  }
  const crowdtest::WalkResult result = crowdtest::walk(sim, walkers, 800);

  EXPECT_GT(result.framesToArrive, 0);
  EXPECT_GE(result.closestGap, -kOverlapTolerance);
}

TEST_F(CrowdScenario, OnePassesTheEndOfAWall) {
  // A map obstacle with its area, counter-clockwise. The road runs over its
  // upper end, closer to both corners than the soldier's radius.
  const float x0 = 680, y0 = 300, x1 = 720, y1 = 460;
  ASSERT_EQ(sim.addObstacle({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true), 0);
  TestSoldier* soldier = add(1, Vector2(560, 450));
  const Vector2 road[] = {{700, 478}, {840, 450}};

  float closestToWall = 1e9f;
  int arrivedAt = -1;
  size_t next = 0;
  for (int frame = 1; frame <= 600 && arrivedAt < 0; ++frame) {
    soldier->setMaxSpeed(kSpeed);
    soldier->setPrefVelocity(crowdtest::toward(soldier->getPositionAgent(), road[next], kSpeed));
    sim.doStep();
    closestToWall = std::min(closestToWall, distanceToBox(soldier->getPositionAgent(), x0, y0, x1, y1));
    if (crowdtest::distance(soldier->getPositionAgent(), road[next]) <= 2.0f && ++next == 2) arrivedAt = frame;
  }

  EXPECT_GT(arrivedAt, 0) << "stopped at " << soldier->getPositionAgent().x << "," << soldier->getPositionAgent().y;
  EXPECT_GE(closestToWall, soldier->getRadius() - kOverlapTolerance);
  EXPECT_LT(closestToWall, 17.5f) << "the wall had to be avoided";
}

}  // namespace
