#pragma once
// Constrained Delaunay triangulation of one polygon region with holes.
//
// Input points are integers (map points), so every geometric decision is an
// exact integer predicate: the result is the same on every machine and for
// every build, and touching or collinear input never trips a rounding error.
// Output triangles are counter-clockwise (y up), cover exactly the region
// (inside the outline, outside every hole) and share vertices by index.
#include <cstdint>
#include <vector>

class ConstrainedDelaunay {
 public:
  struct Point {
    int64_t x;
    int64_t y;
  };

  // Edge i of a triangle is the one opposite vertex i, between vertices
  // (i + 1) % 3 and (i + 2) % 3. `neighbor[i]` is the triangle across it (−1 on
  // the region's boundary) and `constrained[i]` marks outline and hole edges.
  struct Triangle {
    int vertex[3];
    int neighbor[3];
    bool constrained[3];
  };

  enum class Result {
    Ok,
    TooFewPoints,          // the outline has fewer than three distinct points
    CoordinateOutOfRange,  // a coordinate beyond ±kCoordinateLimit
    CrossingConstraints,   // two boundary edges cross (the input is not a set of simple polygons)
    Degenerate,            // the walk or the edge recovery could not finish (no area, broken input)
  };

  // Coordinates beyond this cannot be decided exactly by the 128-bit predicates.
  static constexpr int64_t kCoordinateLimit = int64_t(1) << 24;

  // Triangulates the outline minus the holes. Repeated points are merged,
  // a vertex lying on another boundary edge splits that edge. On any result
  // other than Ok the output is empty.
  Result triangulate(const std::vector<Point>& outline, const std::vector<std::vector<Point>>& holes);

  const std::vector<Point>& vertices() const { return outVertices_; }
  const std::vector<Triangle>& triangles() const { return outTriangles_; }

  // Exact predicates, shared with the tests. `orient` > 0 when c lies left of
  // a→b; `inCircle` > 0 when d lies strictly inside the circle through the
  // counter-clockwise a, b, c.
  static int orient(const Point& a, const Point& b, const Point& c);
  static int inCircle(const Point& a, const Point& b, const Point& c, const Point& d);

 private:
  struct Work;
  std::vector<Point> outVertices_;
  std::vector<Triangle> outTriangles_;
};

const char* toString(ConstrainedDelaunay::Result result);
