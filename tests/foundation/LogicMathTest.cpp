// The logic's own trigonometry and power against this machine's C library, over the ranges
// battles use, and the saturating float-to-int conversion at its edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "foundation/LogicMath.h"

namespace {

// Distance in units in the last place between two finite floats of any sign.
int64_t ulpDistance(float a, float b) {
  const auto ordered = [](float value) {
    int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits < 0 ? static_cast<int64_t>(INT32_MIN) - bits : static_cast<int64_t>(bits);
  };
  const int64_t distance = ordered(a) - ordered(b);
  return distance < 0 ? -distance : distance;
}

// Largest ulp distance to the C library over a sweep; also fails on any NaN.
struct Sweep {
  int64_t worst = 0;
  float worstAt = 0.0f;
  void check(float ours, float reference, float at) {
    ASSERT_FALSE(std::isnan(ours)) << "at " << at;
    const int64_t distance = ulpDistance(ours, reference);
    if (distance > worst) {
      worst = distance;
      worstAt = at;
    }
  }
};

TEST(LogicMathTest, SineAndCosineStayWithinOneUlpOverBattleAngles) {
  // Angles of directions, turns and ring placements: a few turns either way,
  // densely, plus the neighbourhood of every multiple of pi/4.
  Sweep sine;
  Sweep cosine;
  constexpr int kSteps = 400000;
  for (int i = 0; i <= kSteps; ++i) {
    const float x = -40.0f + 80.0f * static_cast<float>(i) / static_cast<float>(kSteps);
    sine.check(logicmath::sinf(x), std::sin(x), x);
    cosine.check(logicmath::cosf(x), std::cos(x), x);
  }
  for (int k = -32; k <= 32; ++k) {
    float x = static_cast<float>(k) * 0.785398163f;
    for (int n = 0; n < 64; ++n) {
      sine.check(logicmath::sinf(x), std::sin(x), x);
      cosine.check(logicmath::cosf(x), std::cos(x), x);
      x = std::nextafter(x, 100.0f);
    }
  }
  EXPECT_LE(sine.worst, 1) << "sin at " << sine.worstAt;
  EXPECT_LE(cosine.worst, 1) << "cos at " << cosine.worstAt;
}

TEST(LogicMathTest, ArcTangentStaysWithinOneUlpOverMapOffsets) {
  // Offsets between two points of a map (a few thousand points either way),
  // on a polar grid so every direction and many magnitudes are hit.
  Sweep sweep;
  for (int a = 0; a < 7200; ++a) {
    const float angle = static_cast<float>(a) * 0.000872664626f;  // 0.05 degree
    for (const float radius : {0.001f, 0.5f, 1.0f, 37.25f, 140.0f, 2999.0f, 11000.0f}) {
      const float x = radius * std::cos(angle);
      const float y = radius * std::sin(angle);
      sweep.check(logicmath::atan2f(y, x), std::atan2(y, x), angle);
    }
  }
  // Integer tile offsets, the most common arguments.
  for (int y = -60; y <= 60; ++y) {
    for (int x = -60; x <= 60; ++x) {
      const float fy = static_cast<float>(y);
      const float fx = static_cast<float>(x);
      sweep.check(logicmath::atan2f(fy, fx), std::atan2(fy, fx), fy * 1000.0f + fx);
    }
  }
  EXPECT_LE(sweep.worst, 1) << "atan2 at " << sweep.worstAt;
}

TEST(LogicMathTest, ArcTangentKeepsTheQuadrantAndZeroRules) {
  const float pi = static_cast<float>(M_PI);
  const struct {
    float y, x, expected;
  } cases[] = {
      {0.0f, 1.0f, 0.0f},  {0.0f, -1.0f, pi},   {-0.0f, -1.0f, -pi}, {1.0f, 0.0f, pi / 2},
      {-1.0f, 0.0f, -pi / 2}, {0.0f, 0.0f, 0.0f}, {0.0f, -0.0f, pi},  {1.0f, 1.0f, pi / 4},
      {-1.0f, -1.0f, -3 * pi / 4},
  };
  for (const auto& c : cases) {
    EXPECT_LE(ulpDistance(logicmath::atan2f(c.y, c.x), c.expected), 1) << c.y << ", " << c.x;
  }
  EXPECT_TRUE(std::signbit(logicmath::atan2f(-0.0f, 1.0f)));
  EXPECT_TRUE(std::isnan(logicmath::atan2f(std::nanf(""), 1.0f)));
  EXPECT_TRUE(std::isnan(logicmath::sinf(std::numeric_limits<float>::infinity())));
}

TEST(LogicMathTest, PowerStaysWithinOneUlpOverEasingRates) {
  // Progress of an action in [0, 1] raised to the rates easing actions take,
  // and bases and exponents of every other magnitude a battle might meet.
  Sweep sweep;
  for (int r = 1; r <= 800; ++r) {
    const float rate = static_cast<float>(r) * 0.0125f;  // 0.0125 .. 10
    for (int i = 0; i <= 400; ++i) {
      const float progress = static_cast<float>(i) / 400.0f;
      sweep.check(logicmath::powf(progress, rate), std::pow(progress, rate), progress * 1000.0f + rate);
    }
  }
  for (const float base : {1.0e-30f, 0.001f, 0.7f, 1.5f, 2.0f, 10.0f, 123.456f, 1.0e20f}) {
    for (const float exponent : {-3.5f, -1.0f, -0.5f, 0.25f, 0.5f, 1.0f, 1.0f / 3.0f, 2.5f, 3.0f}) {
      const float reference = std::pow(base, exponent);
      if (std::isinf(reference) || reference == 0.0f || !std::isnormal(reference)) continue;
      sweep.check(logicmath::powf(base, exponent), reference, base);
    }
  }
  EXPECT_LE(sweep.worst, 1) << "pow at " << sweep.worstAt;
}

TEST(LogicMathTest, PowerKeepsTheLibraryRulesForSpecialValues) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::nanf("");
  const struct {
    float base, exponent;
  } cases[] = {
      {0.0f, 2.0f},  {0.0f, -1.0f}, {-0.0f, 3.0f}, {-2.0f, 3.0f}, {-2.0f, 2.0f}, {-2.0f, 0.5f}, {1.0f, nan},
      {nan, 0.0f},   {nan, 1.0f},   {0.5f, inf},   {0.5f, -inf},  {2.0f, inf},   {-1.0f, inf},  {inf, -2.0f},
      {inf, 0.5f},   {2.0f, 200.0f}, {2.0f, -200.0f}, {-8.0f, 1.0f / 3.0f},
  };
  for (const auto& c : cases) {
    const float ours = logicmath::powf(c.base, c.exponent);
    const float reference = std::pow(c.base, c.exponent);
    if (std::isnan(reference)) {
      EXPECT_TRUE(std::isnan(ours)) << c.base << "^" << c.exponent;
    } else {
      EXPECT_EQ(ours, reference) << c.base << "^" << c.exponent;
      EXPECT_EQ(std::signbit(ours), std::signbit(reference)) << c.base << "^" << c.exponent;
    }
  }
}

TEST(LogicMathTest, FloatToIntTruncatesAndSaturates) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float value;
    int32_t expected;
  } cases[] = {
      {0.0f, 0},
      {2.99f, 2},
      {-2.99f, -2},
      {std::nanf(""), 0},
      {inf, INT32_MAX},
      {-inf, INT32_MIN},
      {3.0e9f, INT32_MAX},
      {-3.0e9f, INT32_MIN},
      {2147483520.0f, 2147483520},  // the largest float below 2^31
      {-2147483648.0f, INT32_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(logicmath::toInt(c.value), c.expected) << c.value;
  }
}

}  // namespace
