// The exact integer geometry the navigation mesh puts around the polygon
// library: crossings recomputed from the input edges, area and inside tests in
// integers, the swept square of the narrower retry.
#include <gtest/gtest.h>

#include "battle/map/ExactPolygon.h"

namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

TEST(ExactPolygon, CrossingsOfTheResultAreRecomputedFromTheInputEdges) {
  // Two squares whose union has crossings at (10, 5) and (5, 10); the rows
  // stand for what a library may give, a point off or on the mark.
  const Paths inputs = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}};
  struct Case {
    const char* name;
    Path given;
    Path expected;
  };
  const Case cases[] = {
      {"crossings a point off",
       {{0, 0}, {10, 0}, {11, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 9}, {0, 10}},
       {{0, 0}, {10, 0}, {10, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 10}, {0, 10}}},
      {"crossings on the mark stay",
       {{0, 0}, {10, 0}, {10, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 10}, {0, 10}},
       {{0, 0}, {10, 0}, {10, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 10}, {0, 10}}},
      {"a doubled crossing collapses into one",
       {{0, 0}, {10, 0}, {10, 4}, {10, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 10}, {0, 10}},
       {{0, 0}, {10, 0}, {10, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 10}, {0, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Paths result = {c.given};
    ExactPolygon::repairCrossings(result, inputs);
    EXPECT_EQ(result[0], c.expected);
  }
}

TEST(ExactPolygon, CrossingsAmongManyEdgesFarFromTheOriginAreFoundAsNearOnes) {
  // The two squares of the test above, scaled by 2^20 and moved by 2^40, among
  // a row of 200 small squares along their bottom: the edges are looked up
  // near each result edge, and only the two squares' edges are near the crossings.
  const ClipperLib::cInt scale = ClipperLib::cInt(1) << 20, offset = ClipperLib::cInt(1) << 40;
  const auto at = [&](ClipperLib::cInt x, ClipperLib::cInt y) { return IntPoint(offset + x * scale, offset + y * scale); };
  Paths inputs = {{at(0, 0), at(10, 0), at(10, 10), at(0, 10)}, {at(5, 5), at(15, 5), at(15, 15), at(5, 15)}};
  for (int k = 0; k < 200; ++k) {
    const ClipperLib::cInt x = offset + k * (scale / 16), y = offset - scale;
    inputs.push_back({IntPoint(x, y), IntPoint(x + 1000, y), IntPoint(x + 1000, y + 1000), IntPoint(x, y + 1000)});
  }
  Paths result = {{at(0, 0), at(10, 0), IntPoint(offset + 10 * scale + 1, offset + 5 * scale), at(15, 5), at(15, 15),
                   at(5, 15), IntPoint(offset + 5 * scale, offset + 10 * scale - 1), at(0, 10)}};
  ExactPolygon::repairCrossings(result, inputs);
  EXPECT_EQ(result[0], (Path{at(0, 0), at(10, 0), at(10, 5), at(15, 5), at(15, 15), at(5, 15), at(5, 10), at(0, 10)}));
}

TEST(ExactPolygon, AreaAndInsideAreExactIntegers) {
  const Path square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_EQ(ExactPolygon::doubledArea(square), 200);
  EXPECT_EQ(ExactPolygon::doubledArea(Path(square.rbegin(), square.rend())), -200);
  const struct {
    IntPoint point;
    int side;
  } cases[] = {{{5, 5}, 1}, {{15, 5}, 0}, {{10, 5}, -1}, {{0, 0}, -1}, {{-1, 10}, 0}, {{9, 9}, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(ExactPolygon::pointInRing(c.point, square), c.side) << c.point.X << "," << c.point.Y;
  }
}

TEST(ExactPolygon, SweptSquareIsTheHullOfBothEndsSquares) {
  EXPECT_EQ(ExactPolygon::sweptSquare({0, 0}, {10, 0}, 1), (Path{{-1, -1}, {11, -1}, {11, 1}, {-1, 1}}));
  // A diagonal edge: a hexagon.
  EXPECT_EQ(ExactPolygon::sweptSquare({0, 0}, {4, 4}, 1),
            (Path{{-1, -1}, {1, -1}, {5, 3}, {5, 5}, {3, 5}, {-1, 1}}));
  EXPECT_GT(ExactPolygon::doubledArea(ExactPolygon::sweptSquare({3, 7}, {-5, 2}, 2)), 0);
}

}  // namespace
