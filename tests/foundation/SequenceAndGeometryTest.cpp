/*
 * Pins the exact outputs of the shared random sequence and of the angle, turn and rotation helpers
 * against tables of literal cases. Each draw moves one global sequence position, so both sequence
 * tests set that position before drawing and put it back to 0 at the end, leaving no trace for a
 * test that runs later.
 */
#include <vector>

#include <gtest/gtest.h>

#include "foundation/GeometryUtils.h"
#include "foundation/RandomSequence.h"

namespace {

std::vector<int> draws(int count) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(Util_random());
  return values;
}

TEST(RandomSequence, DrawsFromResetPositions) {
  struct Case {
    int position;
    std::vector<int> expected;
  };
  // Position 19 gives the last entry, 74, and then wraps to 54. Positions 20 and 1000 start at 54,
  // and so does -1: it restarts the sequence instead of counting back to 74.
  const Case cases[] = {
      {0, {54, 23, 73, 11, 33, 59, 92, 62, 88, 37, 40, 26, 81, 25, 74, 55, 36, 98, 8, 74, 54}},
      {19, {74, 54, 23, 73}},
      {20, {54, 23}},
      {-1, {54, 23}},
      {1000, {54, 23}},
      {17, {98, 8, 74, 54, 23}},
  };
  for (const Case& c : cases) {
    Unil_setSrand(c.position);
    EXPECT_EQ(draws(static_cast<int>(c.expected.size())), c.expected) << "position " << c.position;
  }
  Unil_setSrand(0);
}

TEST(RandomSequence, PeriodIsTwenty) {
  Unil_setSrand(0);
  const std::vector<int> first = draws(20);
  EXPECT_EQ(draws(20), first);
  for (int value : first) {
    EXPECT_GE(value, 8);
    EXPECT_LE(value, 98);
  }
  Unil_setSrand(0);
}

TEST(Geometry, DirectionToAngle) {
  struct Case {
    short direction;
    float angle;
  };
  // A step is 22.5 degrees from a start of 90, brought into the range above -180 up to 180:
  // direction 5 is 90 + 112.5 = 202.5, less 360 is -157.5.
  const Case cases[] = {{0, 90.0f}, {4, 180.0f}, {5, -157.5f}, {8, -90.0f}, {12, 0.0f}, {15, 67.5f}, {1, 112.5f}};
  for (const Case& c : cases) EXPECT_EQ(directionToAngle(c.direction), c.angle) << c.direction;
}

TEST(Geometry, AngleDegrees) {
  struct Case {
    engine::Vec2 a, b;
    float degrees;
  };
  const Case cases[] = {
      {{1, 1}, {0, 0}, -45.0f},  {{0, -1}, {0, 0}, 90.0f},  {{5, 0}, {0, 0}, 0.0f},
      {{0, 3}, {0, 0}, -90.0f},  {{-2, 0}, {0, 0}, -180.0f}, {{3, 4}, {3, 5}, 90.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(getAngleDegrees(c.a, c.b), c.degrees, 1e-4f) << c.a.x << "," << c.a.y;
}

TEST(Geometry, TurnDirectionAndCross) {
  struct Case {
    engine::Vec2 a, b, c;
    int turn;
  };
  // Positive means clockwise with y pointing up: going from (0,0) to (0,1), the point (1,0) lies
  // to the right. Collinear or coinciding points give 0.
  const Case cases[] = {
      {{0, 0}, {0, 1}, {1, 0}, 1},
      {{0, 0}, {1, 0}, {0, 1}, -1},
      {{0, 0}, {1, 1}, {2, 2}, 0},
      {{0, 0}, {0, 0}, {3, 7}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clockwise(c.a, c.b, c.c), c.turn);
    EXPECT_EQ(Util_cross(c.b, c.a, c.c), areaDouble(c.a, c.b, c.c));
  }
  EXPECT_EQ(areaDouble({0, 0}, {0, 2}, {3, 0}), 6.0f);
  EXPECT_EQ(Util_sign(7), 1);
  EXPECT_EQ(Util_sign(0), 0);
  EXPECT_EQ(Util_sign(-7), -1);
}

TEST(Geometry, RotateAboutACentre) {
  struct Case {
    engine::Vec2 point;
    float angle;
    engine::Vec2 centre, expected;
  };
  // Angles are in radians. In the second row the offset from the centre, (1,0), turns by half a
  // circle to (-1,0), which lands on (0,1).
  const Case cases[] = {
      {{1, 0}, 1.5707964f, {0, 0}, {0, 1}},
      {{2, 1}, 3.1415927f, {1, 1}, {0, 1}},
      {{5, 5}, 0.0f, {1, 2}, {5, 5}},
      {{1, 0}, -1.5707964f, {0, 0}, {0, -1}},
  };
  for (const Case& c : cases) {
    const engine::Vec2 rotated = Util_posRotateTransform(c.point, c.angle, c.centre);
    EXPECT_NEAR(rotated.x, c.expected.x, 1e-6f);
    EXPECT_NEAR(rotated.y, c.expected.y, 1e-6f);
  }
}

}  // namespace
