#include <gtest/gtest.h>

#include "engine/math/AffineTransform.h"

namespace {

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

void expectNear(const Vec2& actual, const Vec2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(AffineTransformTest, ComposesRightToLeftAndInverts) {
  struct Case {
    AffineTransform transform;
    Vec2 point;
    Vec2 expected;
  };
  const Case cases[] = {
      {AffineTransform::translation(3, 4), {1, 1}, {4, 5}},
      {AffineTransform::scaling(2, -1), {1, 1}, {2, -1}},
      {AffineTransform::rotationClockwise(90), {1, 0}, {0, -1}},
      {AffineTransform::rotationClockwise(-90), {1, 0}, {0, 1}},
      {AffineTransform::rotationClockwise(180), {1, 2}, {-1, -2}},
      {AffineTransform::rotationClockwise(45), {1, 0}, {0.70710678f, -0.70710678f}},
      // translate after scaling: (1,1) -> (2,2) -> (12,2)
      {AffineTransform::translation(10, 0) * AffineTransform::scaling(2, 2), {1, 1}, {12, 2}},
  };
  for (const Case& c : cases) {
    const Vec2 mapped = c.transform.apply(c.point);
    expectNear(mapped, c.expected);
    expectNear(c.transform.inverse().apply(mapped), c.point);
  }
}

TEST(AffineTransformTest, RectanglesMapToTheirAxisAlignedBounds) {
  const Rect rotated = AffineTransform::rotationClockwise(90).apply(Rect(0, 0, 10, 20));
  EXPECT_EQ(rotated, Rect(0, -10, 20, 10));
  const Rect mirrored = AffineTransform::scaling(-1, 1).apply(Rect(0, 0, 10, 20));
  EXPECT_EQ(mirrored, Rect(-10, 0, 10, 20));
}

TEST(AffineTransformTest, ASingularTransformInvertsToIdentity) {
  EXPECT_EQ(AffineTransform::scaling(0, 1).inverse(), AffineTransform::identity());
}

}  // namespace
