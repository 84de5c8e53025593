// Properties of the region triangulation over random polygons with holes, and
// its handling of touching, collinear, repeated and crossing input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "battle/map/ConstrainedDelaunay.h"

namespace {

using Point = ConstrainedDelaunay::Point;
using Ring = std::vector<Point>;

// Independent exact predicates (the test machine has a 128-bit integer).
__int128 cross(const Point& a, const Point& b, const Point& c) {
  // Twice the signed area of abc: positive when it turns counter-clockwise, zero when the points
  // are collinear. For (0, 0), (10, 0), (0, 10) it is 10 * 10 - 0 * 0 = 100. The cast comes before
  // the multiplication, so the products are formed in 128 bits.
  return static_cast<__int128>(b.x - a.x) * (c.y - a.y) - static_cast<__int128>(b.y - a.y) * (c.x - a.x);
}

// Positive when d lies inside the circle through a, b and c, zero when it lies on it, provided
// that abc is counter-clockwise; a clockwise abc flips the sign. For (1, 0), (0, 1), (-1, 0) and
// the centre (0, 0) the sum is 1 + 0 + 1 = 2.
__int128 inCircle(const Point& a, const Point& b, const Point& c, const Point& d) {
  const __int128 adx = a.x - d.x, ady = a.y - d.y, bdx = b.x - d.x, bdy = b.y - d.y, cdx = c.x - d.x,
                 cdy = c.y - d.y;
  return (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) + (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy) +
         (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
}

// Shoelace sum, left doubled so that it stays an integer, and without its sign so that clockwise
// rings give the same value. The square of side 1000 below gives 2000000.
__int128 twiceArea(const Ring& ring) {
  __int128 sum = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const Point& p = ring[i];
    const Point& q = ring[(i + 1) % ring.size()];
    sum += static_cast<__int128>(p.x) * q.y - static_cast<__int128>(q.x) * p.y;
  }
  return sum < 0 ? -sum : sum;
}

// Crossing-number test of the point (px / 3, py / 3) against a ring, exact.
bool insideScaled(const Ring& ring, int64_t px, int64_t py) {
  bool inside = false;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    // The ring is scaled by 3 to meet a point that is passed as the sum of three corners, so a
    // centroid is tested without dividing.
    const int64_t xi = ring[i].x * 3, yi = ring[i].y * 3, xj = ring[j].x * 3, yj = ring[j].y * 3;
    // One end must be above py and the other not, which counts a vertex at exactly that height
    // once where the ring passes through it. Horizontal edges never qualify, so yj - yi is not
    // zero below.
    if ((yi > py) != (yj > py)) {
      // x of the edge at py compared with px, without division.
      const __int128 lhs = static_cast<__int128>(px - xi) * (yj - yi);
      const __int128 rhs = static_cast<__int128>(xj - xi) * (py - yi);
      // The comparison was multiplied by yj - yi, so it turns round when that is negative. With i
      // at (30, 0), j at (30, 30) and the point (15, 15), lhs is -15 * 30 = -450 and rhs is 0: the
      // edge lies to the right and toggles the state.
      if ((yj > yi) ? lhs < rhs : lhs > rhs) inside = !inside;
    }
  }
  return inside;
}

struct Mesh {
  ConstrainedDelaunay::Result result;
  std::vector<Point> vertices;
  std::vector<ConstrainedDelaunay::Triangle> triangles;
};

Mesh triangulate(const Ring& outline, const std::vector<Ring>& holes) {
  ConstrainedDelaunay cdt;
  Mesh m;
  m.result = cdt.triangulate(outline, holes);
  m.vertices = cdt.vertices();
  m.triangles = cdt.triangles();
  return m;
}

bool hasConstrainedEdge(const Mesh& m, int a, int b) {
  for (const auto& t : m.triangles) {
    for (int i = 0; i < 3; ++i) {
      // Edge i lies opposite vertex i, between the next two corners, and constrained[i] belongs to
      // that edge. Its ends are accepted in either order, since the triangle on the other side
      // runs along it the other way.
      const int u = t.vertex[(i + 1) % 3], v = t.vertex[(i + 2) % 3];
      if (((u == a && v == b) || (u == b && v == a)) && t.constrained[i]) return true;
    }
  }
  return false;
}

// Checks every property the navigation mesh relies on; returns the first failure.
std::string checkProperties(const Mesh& m, const Ring& outline, const std::vector<Ring>& holes) {
  if (m.result != ConstrainedDelaunay::Result::Ok) return std::string("result ") + toString(m.result);
  // Orientation, neighbour symmetry, local Delaunay property.
  for (size_t t = 0; t < m.triangles.size(); ++t) {
    const auto& tri = m.triangles[t];
    const Point& a = m.vertices[tri.vertex[0]];
    const Point& b = m.vertices[tri.vertex[1]];
    const Point& c = m.vertices[tri.vertex[2]];
    if (cross(a, b, c) <= 0) return "triangle " + std::to_string(t) + " not counter-clockwise";
    for (int i = 0; i < 3; ++i) {
      const int n = tri.neighbor[i];
      const int u = tri.vertex[(i + 1) % 3], v = tri.vertex[(i + 2) % 3];
      if (n < 0) {
        if (!tri.constrained[i]) return "open boundary edge not constrained";
        continue;
      }
      const auto& other = m.triangles[n];
      int back = -1;
      for (int j = 0; j < 3; ++j) {
        if (other.neighbor[j] == static_cast<int>(t)) back = j;
      }
      if (back < 0) return "neighbour link not symmetric";
      // Both triangles are counter-clockwise, so they run along the shared edge in opposite
      // directions: the start for one is the end for the other.
      const int ou = other.vertex[(back + 1) % 3], ov = other.vertex[(back + 2) % 3];
      if (!(ou == v && ov == u)) return "neighbours do not share the edge";
      if (other.constrained[back] != tri.constrained[i]) return "constrained flag differs between sides";
      // Only a point strictly inside the circle breaks the rule. With four cocircular corners, as
      // in a square, either diagonal is accepted. Constrained edges are exempt because the input
      // forces them, whatever the circle says.
      if (!tri.constrained[i] && inCircle(a, b, c, m.vertices[other.vertex[back]]) > 0) {
        return "unconstrained edge not locally Delaunay";
      }
    }
    // The centroid lies in the region.
    const int64_t cx = a.x + b.x + c.x, cy = a.y + b.y + c.y;
    if (!insideScaled(outline, cx, cy)) return "triangle outside the outline";
    for (const auto& hole : holes) {
      if (insideScaled(hole, cx, cy)) return "triangle inside a hole";
    }
  }
  // Area.
  __int128 expected = twiceArea(outline), got = 0;
  // The subtraction presumes holes that do not overlap. For the square with the hole (0, 0), (300,
  // 100), (100, 300) it leaves 2000000 - 80000 = 1920000, and a gap among the triangles would make
  // their sum fall short of it.
  for (const auto& hole : holes) expected -= twiceArea(hole);
  for (const auto& tri : m.triangles) {
    got += cross(m.vertices[tri.vertex[0]], m.vertices[tri.vertex[1]], m.vertices[tri.vertex[2]]);
  }
  if (got != expected) return "area differs from the region's";
  // Every boundary edge is present, split only at vertices lying on it.
  std::vector<const Ring*> rings{&outline};
  for (const auto& hole : holes) rings.push_back(&hole);
  for (const Ring* ring : rings) {
    for (size_t k = 0; k < ring->size(); ++k) {
      const Point& p = (*ring)[k];
      const Point& q = (*ring)[(k + 1) % ring->size()];
      std::vector<std::pair<int64_t, int>> along;
      for (size_t v = 0; v < m.vertices.size(); ++v) {
        const Point& r = m.vertices[v];
        if (cross(p, q, r) != 0) continue;
        // Position of r along the edge, scaled so that integers suffice: 0 at p and len at q. On
        // the edge from (0, 0) to (1000, 0) with a hole vertex at (500, 0) the values are 0,
        // 500000 and 1000000, and the loop below wants two constrained edges.
        const int64_t dot = (r.x - p.x) * (q.x - p.x) + (r.y - p.y) * (q.y - p.y);
        const int64_t len = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
        if (dot >= 0 && dot <= len) along.push_back({dot, static_cast<int>(v)});
      }
      std::sort(along.begin(), along.end());
      if (along.size() < 2) return "boundary vertex missing";
      for (size_t s = 0; s + 1 < along.size(); ++s) {
        if (!hasConstrainedEdge(m, along[s].second, along[s + 1].second)) return "boundary edge missing";
      }
    }
  }
  return "";
}

// A star-shaped ring around a centre: radii random at evenly spread angles.
Ring starRing(std::mt19937& rng, int64_t cx, int64_t cy, double radiusMin, double radiusMax, int count) {
  std::uniform_real_distribution<double> radius(radiusMin, radiusMax);
  Ring ring;
  for (int i = 0; i < count; ++i) {
    // Angles rise from 0 in equal steps, a quarter turn each when count is 4, so the corners go
    // round the centre counter-clockwise.
    const double angle = 6.283185307179586 * i / count;
    const double r = radius(rng);
    ring.push_back({cx + static_cast<int64_t>(std::lround(r * std::cos(angle))),
                    cy + static_cast<int64_t>(std::lround(r * std::sin(angle)))});
  }
  return ring;
}

TEST(ConstrainedDelaunay, RandomPolygonsWithHolesKeepEveryProperty) {
  // The fixed seed repeats the same rounds on every run. The standard fixes the numbers of
  // std::mt19937 but not those of the distributions, so another standard library may draw other
  // polygons.
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> corners(3, 24), holeCount(0, 5), holeCorners(3, 9);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    const Ring outline = starRing(rng, 0, 0, 700, 1000, corners(rng));
    std::vector<Ring> holes;
    // Holes sit in disjoint discs of radius 120 inside radius 600.
    const int wanted = holeCount(rng);
    const int64_t spots[6][2] = {{0, 0}, {300, 0}, {-300, 0}, {0, 300}, {0, -300}, {300, 300}};
    for (int h = 0; h < wanted; ++h) {
      holes.push_back(starRing(rng, spots[h][0], spots[h][1], 40, 120, holeCorners(rng)));
    }
    const Mesh m = triangulate(outline, holes);
    EXPECT_EQ(checkProperties(m, outline, holes), "");
  }
}

TEST(ConstrainedDelaunay, SameInputGivesTheSameTriangles) {
  std::mt19937 rng(7);
  const Ring outline = starRing(rng, 0, 0, 500, 900, 17);
  const std::vector<Ring> holes{starRing(rng, 100, 50, 50, 150, 7), starRing(rng, -250, -200, 30, 90, 5)};
  const Mesh first = triangulate(outline, holes);
  const Mesh second = triangulate(outline, holes);
  ASSERT_EQ(first.result, ConstrainedDelaunay::Result::Ok);
  ASSERT_EQ(first.triangles.size(), second.triangles.size());
  for (size_t t = 0; t < first.triangles.size(); ++t) {
    for (int i = 0; i < 3; ++i) {
      // Compared index for index, so the order of the triangles and of their corners has to repeat
      // as well, not only the shape of the mesh.
      EXPECT_EQ(first.triangles[t].vertex[i], second.triangles[t].vertex[i]);
      EXPECT_EQ(first.triangles[t].neighbor[i], second.triangles[t].neighbor[i]);
      EXPECT_EQ(first.triangles[t].constrained[i], second.triangles[t].constrained[i]);
    }
  }
}

struct SpecialCase {
  // Becomes part of the test's name, where GoogleTest takes only letters, digits and underscores
  // and wants no duplicates.
  const char* name;
  Ring outline;
  std::vector<Ring> holes;
  ConstrainedDelaunay::Result expected;
};

class ConstrainedDelaunaySpecial : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(ConstrainedDelaunaySpecial, IsRepairedOrRefusedAsDocumented) {
  const SpecialCase& c = GetParam();
  const Mesh m = triangulate(c.outline, c.holes);
  ASSERT_EQ(m.result, c.expected) << toString(m.result);
  if (c.expected == ConstrainedDelaunay::Result::Ok) {
    EXPECT_EQ(checkProperties(m, c.outline, c.holes), "");
  } else {
    EXPECT_TRUE(m.triangles.empty());
  }
}

const Ring kSquare{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};

// Rings may touch: a vertex of one can lie on an edge of another, as (400, 300) does on the side
// from (400, 200) to (400, 400), which is then split there. In crossing_holes the sides meet at
// points such as (400, 200), a corner of neither hole, and the input is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConstrainedDelaunaySpecial,
    ::testing::Values(
        SpecialCase{"plain_square", kSquare, {}, ConstrainedDelaunay::Result::Ok},
        SpecialCase{"clockwise_outline", {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}}, {}, ConstrainedDelaunay::Result::Ok},
        SpecialCase{"collinear_outline_points",
                    {{0, 0}, {250, 0}, {500, 0}, {750, 0}, {1000, 0}, {1000, 500}, {1000, 1000}, {0, 1000}},
                    {},
                    ConstrainedDelaunay::Result::Ok},
        SpecialCase{"repeated_points", {{0, 0}, {0, 0}, {1000, 0}, {1000, 1000}, {1000, 1000}, {0, 1000}, {0, 0}},
                    {},
                    ConstrainedDelaunay::Result::Ok},
        SpecialCase{"hole_touches_outline_at_a_vertex", kSquare, {{{0, 0}, {300, 100}, {100, 300}}},
                    ConstrainedDelaunay::Result::Ok},
        SpecialCase{"hole_vertex_on_outline_edge", kSquare, {{{500, 0}, {600, 200}, {400, 200}}},
                    ConstrainedDelaunay::Result::Ok},
        SpecialCase{"holes_share_a_vertex", kSquare,
                    {{{200, 200}, {500, 500}, {200, 500}}, {{500, 500}, {800, 800}, {800, 500}}},
                    ConstrainedDelaunay::Result::Ok},
        SpecialCase{"hole_edge_through_a_vertex_of_another_hole", kSquare,
                    {{{200, 200}, {400, 200}, {400, 400}, {200, 400}}, {{400, 300}, {600, 250}, {600, 350}}},
                    ConstrainedDelaunay::Result::Ok},
        SpecialCase{"square_holes_on_a_grid", kSquare,
                    {{{100, 100}, {200, 100}, {200, 200}, {100, 200}},
                     {{300, 100}, {400, 100}, {400, 200}, {300, 200}},
                     {{100, 300}, {200, 300}, {200, 400}, {100, 400}},
                     {{300, 300}, {400, 300}, {400, 400}, {300, 400}}},
                    ConstrainedDelaunay::Result::Ok},
        SpecialCase{"crossing_holes", kSquare,
                    {{{200, 200}, {600, 200}, {600, 400}, {200, 400}}, {{400, 100}, {500, 100}, {500, 600}, {400, 600}}},
                    ConstrainedDelaunay::Result::CrossingConstraints},
        SpecialCase{"two_points", {{0, 0}, {10, 10}}, {}, ConstrainedDelaunay::Result::TooFewPoints},
        SpecialCase{"collinear_outline", {{0, 0}, {10, 0}, {20, 0}}, {}, ConstrainedDelaunay::Result::Degenerate},
        SpecialCase{"coordinate_too_large", {{0, 0}, {int64_t(1) << 40, 0}, {0, 10}}, {},
                    ConstrainedDelaunay::Result::CoordinateOutOfRange}),
    [](const ::testing::TestParamInfo<SpecialCase>& info) { return std::string(info.param.name); });

TEST(ConstrainedDelaunay, InCircleAgreesWithTheWideSumOnEitherSideOfItsShortcut) {
  // Differences below 2^14 are summed in 64 bits, larger ones in 128: random
  // quadruples whose differences reach just below, at and above that bound,
  // and near-cocircular ones (a fourth point beside a circle's lattice point).
  std::mt19937_64 rng(14);
  const int64_t spans[] = {16, (int64_t(1) << 13) - 1, (int64_t(1) << 14) - 1, int64_t(1) << 14, int64_t(1) << 20};
  for (const int64_t span : spans) {
    SCOPED_TRACE(span);
    const auto near = [&](const Point& o) {
      return Point{o.x + static_cast<int64_t>(rng() % static_cast<uint64_t>(span)),
                   o.y + static_cast<int64_t>(rng() % static_cast<uint64_t>(span))};
    };
    for (int k = 0; k < 2000; ++k) {
      const Point d{static_cast<int64_t>(rng() % 4000), static_cast<int64_t>(rng() % 4000)};
      Point a = near(d), b = near(d), c = near(d);
      // Brings the triangle into the orientation in which a positive sum means inside. Collinear
      // triples stay as drawn.
      if (cross(a, b, c) < 0) std::swap(b, c);
      const int expected = (inCircle(a, b, c, d) > 0) - (inCircle(a, b, c, d) < 0);
      ASSERT_EQ(ConstrainedDelaunay::inCircle(a, b, c, d), expected) << k;
    }
    // (r, 0), (0, r), (-r, 0) and points beside (0, -r).
    const int64_t r = span / 2;
    for (const int64_t dy : {int64_t(-1), int64_t(0), int64_t(1)}) {
      // The vertical difference between b and d is 2 * r - dy. For the span 2^14, r is 8192 and
      // the three values of dy give 16385, 16384 and 16383, so the bound is met from both sides. A
      // dy of -1 puts d outside the circle, 0 on it and 1 inside.
      const Point a{r, 0}, b{0, r}, c{-r, 0}, d{0, -r + dy};
      const int expected = (inCircle(a, b, c, d) > 0) - (inCircle(a, b, c, d) < 0);
      EXPECT_EQ(ConstrainedDelaunay::inCircle(a, b, c, d), expected) << dy;
    }
  }
}

TEST(ConstrainedDelaunay, PredicatesAreExactNearTheLimit) {
  const int64_t big = ConstrainedDelaunay::kCoordinateLimit;
  // Four cocircular points far from the origin: exactly on the circle.
  const Point a{big, big - 2}, b{big - 1, big - 1}, c{big - 2, big - 2}, d{big - 1, big - 3};
  // The circle has its centre at (big - 1, big - 2) and radius 1, and a, b, c run
  // counter-clockwise. The next point tested is that centre, and the one after it lies outside, 5
  // past the limit on both axes.
  EXPECT_EQ(ConstrainedDelaunay::inCircle(a, b, c, d), 0);
  EXPECT_EQ(ConstrainedDelaunay::inCircle(a, b, c, {big - 1, big - 2}), 1);
  EXPECT_EQ(ConstrainedDelaunay::inCircle(a, b, c, {big + 5, big + 5}), -1);
  EXPECT_EQ(ConstrainedDelaunay::orient({-big, -big}, {big, big}, {big - 1, big - 1}), 0);
  // The two products are near 4 * big * big and differ by only 2 * big, which is all that tells
  // this point from one on the line.
  EXPECT_EQ(ConstrainedDelaunay::orient({-big, -big}, {big, big}, {big - 1, big}), 1);
}

}  // namespace
