#pragma once
// Exact integer geometry around the polygon library, for the navigation mesh.
//
// Every client must build the same mesh, but the system's polygon library is
// compiled without the battle's float rules: on some processors it rounds the
// points where two edges cross differently (fused multiply-add), and its area
// and point-in-polygon tests run in floating point. What the mesh reads of the
// library's results therefore goes through here: crossing points recomputed
// from the input edges in exact integer arithmetic and rounded half away from
// zero, areas and inside tests in integers.
#include <polyclipping/clipper.hpp>

#include <cstdint>

class ExactPolygon {
 public:
  // Replaces every vertex of `result` that is not a vertex of `inputs` by the
  // crossing of the two input edges it stands for, exactly rounded. A vertex
  // with no such pair within two points is left as the library gave it.
  static void repairCrossings(ClipperLib::Paths& result, const ClipperLib::Paths& inputs);
  static void repairCrossings(ClipperLib::PolyTree& result, const ClipperLib::Paths& inputs);

  // Twice the signed area (positive counter-clockwise in a y-up frame).
  static int64_t doubledArea(const ClipperLib::Path& ring);
  // 1 inside the ring, 0 outside, -1 on its boundary.
  static int pointInRing(const ClipperLib::IntPoint& point, const ClipperLib::Path& ring);

  // The ground a square of half-side `reach` covers as its centre runs along
  // the edge from -> to: the convex hull of the square's corners at both ends,
  // counter-clockwise, in whole points.
  static ClipperLib::Path sweptSquare(const ClipperLib::IntPoint& from, const ClipperLib::IntPoint& to,
                                      ClipperLib::cInt reach);
};
